#pragma once
// One plane for the neighbouring polygons of a surface that lie in one plane
// up to rounding. Each triangle's plane comes from its own corners, so the
// two triangles of a flat quadrilateral tilt apart a little; a tree that
// cuts along one of them on one side of a guide plane and along the other
// beyond it leaves the two pieces of a polygon meeting the guide at corners
// a rounding apart, and those pieces can no longer be joined.

#include "BspPolygon.h"

#include <vector>

namespace morvex {

// How far a corner may lie off a neighbour's plane for its polygon to take
// that plane: far below the tolerance, so that a polygon still lies in the
// plane it is given, and well above the rounding of single-precision
// corners of unit size.
constexpr double SharedPlaneReach = BspPlane::Epsilon / 32.0;

// For each polygon, in order: the plane given to an earlier polygon across
// one of its edges (the same two corners, run the other way), when it faces
// the polygon's way and every corner lies within SharedPlaneReach of it;
// otherwise the polygon's own plane.
std::vector<BspPlane> SharedFacePlanes(const std::vector<const BspPolygon*>& polygons);

}  // namespace morvex
