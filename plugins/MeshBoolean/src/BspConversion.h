#pragma once
// Between the triangle sets the booleans take and give and the polygons
// they cut: the work every operation does whatever its operands.

#include "BspBox.h"
#include "BspModel.h"
#include "BspPolygon.h"

#include <initializer_list>
#include <vector>

namespace morvex {

// One polygon per triangle. Triangles whose indices leave the vertex list,
// and triangles without area (which have no plane), are left out: neither
// bounds any volume. Throws BspError naming the vertex when a triangle's
// position is not finite or lies beyond MaxCoordinate. When box is given,
// it is grown to hold every polygon kept.
std::vector<BspPolygon> ModelToPolygons(const BspModel& model, BspBox* box = nullptr);

// Fan triangulation of the lists in order into three unshared vertices per
// triangle, numbered 0, 1, 2, ... in order.
BspModel PolygonsToModel(std::initializer_list<const std::vector<BspPolygon>*> lists);

}  // namespace morvex
