#pragma once
// Boolean operations on core meshes: the result is appended to the caller's
// output mesh as unshared triangles, and the output mesh is then compiled.
//
// Positions, after the world matrices, must be finite and within -1e6..1e6
// on every axis; results are exact for features from about 1e-3 up (the
// cutting tolerance is 1e-5). An operation on n input triangles makes at
// most 33n + 4096 triangles, and its time grows with them. A position out
// of range, or inputs that would need more cuts than that bound allows,
// throw morvex::Exception naming the operation and the cause; out is then
// left untouched.

#include <MeshBoolean/MeshBooleanExport.h>

#include <glm/mat4x4.hpp>

#include <vector>

namespace morvex {

class Mesh;

// The union of all the meshes, each moved by the world matrix of the same
// index. Fewer than two meshes leave out untouched. A null mesh or a missing
// matrix throws morvex::Exception before out is touched.
MESHBOOLEAN_EXPORT void Union(const std::vector<Mesh*>& meshes, const std::vector<glm::mat4>& matrices, Mesh& out);

// a and b meet; a null matrix leaves that mesh where it is stored.
MESHBOOLEAN_EXPORT void Intersection(const Mesh& a, const Mesh& b, Mesh& out, const glm::mat4* matrixA,
                                     const glm::mat4* matrixB);

// a minus b; a null matrix leaves that mesh where it is stored.
MESHBOOLEAN_EXPORT void Difference(const Mesh& a, const Mesh& b, Mesh& out, const glm::mat4* matrixA,
                                   const glm::mat4* matrixB);

// Does nothing; kept for modules that import it.
MESHBOOLEAN_EXPORT void Foo();

}  // namespace morvex
