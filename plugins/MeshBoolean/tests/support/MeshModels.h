#pragma once
// Core meshes made from and read back into triangle sets, for the tests of
// the mesh-level booleans.

#include "BspModel.h"

#include <glm/mat4x4.hpp>

namespace morvex {
class Mesh;
}

namespace morvex::test {

void FillMesh(const BspModel& model, Mesh& mesh);

// Everything the mesh holds, vertices in order and faces as indices.
BspModel ReadMesh(const Mesh& mesh);

// Positions moved by the matrix, winding reversed when it mirrors; the rest
// unchanged.
BspModel Transformed(const BspModel& model, const glm::mat4& matrix);

}  // namespace morvex::test
