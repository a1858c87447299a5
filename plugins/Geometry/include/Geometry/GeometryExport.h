#pragma once
// Marks what Geometry.so exports: the primitive classes, their casts and the
// plug-in entry. The module is built with hidden visibility.

#define GEOMETRY_EXPORT __attribute__((visibility("default")))
