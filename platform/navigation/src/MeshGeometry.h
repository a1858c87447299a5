// Between the core's meshes and the navigation data: input triangles out of
// a mesh, and a mesh of a built Detour mesh for drawing and ray tests.
#pragma once

#include "RecastBuild.h"

#include <string>

class dtNavMesh;

namespace morvex {
class Mesh;
}

namespace morvex::navigation {

// The mesh's vertices and faces, checked ("<who>: <source> ..." errors).
Geometry GeometryOf(const Mesh&, const std::string& who, const std::string& source);
// Every walkable polygon of every tile as triangles: fans of the polygons,
// or the detail triangles, which follow the ground more closely. The mesh
// has count 0.
Mesh* MakeMesh(const dtNavMesh&, bool detail);

}  // namespace morvex::navigation
