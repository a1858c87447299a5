#pragma once
// Marks what ext_MeshBoolean exports; the module is built with hidden
// visibility, so everything else stays inside it.

#define MESHBOOLEAN_EXPORT __attribute__((visibility("default")))
