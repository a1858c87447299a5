#pragma once
// Closed, outward-wound triangle sets for the boolean tests: boxes with flat
// normals and UV spheres with radial normals.

#include "BspModel.h"

namespace morvex::test {

BspModel MakeBox(const glm::vec3& min, const glm::vec3& max);

// segments around the axis (z), rings from pole to pole.
BspModel MakeUvSphere(const glm::vec3& centre, float radius, int segments, int rings);

// The triangles of both models in one model.
BspModel Concatenate(const BspModel& a, const BspModel& b);

}  // namespace morvex::test
