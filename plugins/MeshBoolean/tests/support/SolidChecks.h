#pragma once
// Measurements of boolean results: enclosed volume, closedness allowing for
// the T-junctions that BSP cutting leaves, and which side each face faces.

#include "BspModel.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

namespace morvex::test {

// Sum of the signed tetrahedra of the triangles with the origin.
double SignedVolume(const BspModel& model);

double SurfaceArea(const BspModel& model);

// The sum of the triangles' area vectors: zero for a closed surface, and a
// missing or doubled face shows as its own area vector.
glm::dvec3 VectorArea(const BspModel& model);

// Every edge, cut at the vertices lying on it, must be met by the same
// pieces running the other way. Returns a description of each unmatched
// piece (empty: closed). Exact up to rounding, so it suits results whose
// cuts meet exactly (planes along the axes); elsewhere the tolerance band
// of the cuts leaves cracks of its own width, and VectorArea and the area
// serve instead.
std::vector<std::string> OpenEdges(const BspModel& model, double tolerance = 1e-6);

// The signed distance bound of the solid the surface is meant to enclose:
// negative inside, its magnitude no more than the distance to the surface.
using SolidDistance = std::function<double(const glm::dvec3&)>;

// Triangles whose normal (by winding) does not point from inside the solid
// to outside, probed just off the triangle's incentre; triangles too thin to
// probe are skipped. Also lists triangles whose vertex normals disagree with
// the winding when checkVertexNormals is set.
std::vector<std::string> MisorientedTriangles(const BspModel& model, const SolidDistance& solid,
                                              const std::vector<SolidDistance>& operands, bool checkVertexNormals);

}  // namespace morvex::test
