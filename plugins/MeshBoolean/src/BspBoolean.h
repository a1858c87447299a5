#pragma once
// Union, subtraction and intersection of two closed, counter-clockwise wound
// triangle sets by BSP trees. The result is fan-triangulated with three
// unshared vertices per triangle, numbered 0, 1, 2, ... in order.

#include "BspModel.h"

namespace morvex {

BspModel BspUnion(const BspModel& a, const BspModel& b);
BspModel BspSubtract(const BspModel& a, const BspModel& b);  // a minus b
BspModel BspIntersect(const BspModel& a, const BspModel& b);

}  // namespace morvex
