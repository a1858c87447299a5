#pragma once
// Between core meshes and the triangle sets the BSP booleans work on.

#include "BspModel.h"

#include <glm/mat4x4.hpp>

namespace morvex {

class Mesh;

// The mesh's triangles, positions moved by the matrix when one is given.
// Normals follow the matrix too (by its inverse transpose, renormalised), and
// a mirroring matrix has the triangles' winding reversed so that they still
// face outward. Faces naming a vertex the mesh lacks are left out.
BspModel MeshToModel(const Mesh& mesh, const glm::mat4* matrix);

// Attaches the model's vertices and faces to out, numbering the faces after
// the vertices out already holds.
void AppendModel(const BspModel& model, Mesh& out);

}  // namespace morvex
