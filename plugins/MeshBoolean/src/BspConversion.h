#pragma once
// Between the triangle sets the booleans take and give and the polygons
// they cut: the work every operation does whatever its operands.

#include "BspModel.h"
#include "BspPolygon.h"

#include <vector>

namespace morvex {

// One polygon per triangle. Triangles whose indices leave the vertex list,
// and triangles without area (which have no plane), are left out: neither
// bounds any volume. Throws BspError naming the vertex when a triangle's
// position is not finite or lies beyond MaxCoordinate.
std::vector<BspPolygon> ModelToPolygons(const BspModel& model);

// Fan triangulation into three unshared vertices per triangle, numbered
// 0, 1, 2, ... in order.
BspModel PolygonsToModel(const std::vector<BspPolygon>& polygons);

}  // namespace morvex
