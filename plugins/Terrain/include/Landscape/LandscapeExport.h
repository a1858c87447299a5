#pragma once
// Marks what ext_Landscape exports; the module is built with hidden
// visibility, so everything else stays inside it.

#define LANDSCAPE_EXPORT __attribute__((visibility("default")))
