// Marks what the renderer module exports; everything else stays hidden.
#pragma once

#define MORVEXGL_EXPORT __attribute__((visibility("default")))
