#pragma once
// An axis-aligned box of polygons, to tell which polygons of one operand
// can meet the other at all.

#include "BspPolygon.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace morvex {

struct BspBox {
  glm::dvec3 min{std::numeric_limits<double>::infinity()};
  glm::dvec3 max{-std::numeric_limits<double>::infinity()};

  bool IsEmpty() const { return !(min.x <= max.x && min.y <= max.y && min.z <= max.z); }

  BspBox IntersectedWith(const BspBox& other) const {
    return BspBox{glm::max(min, other.min), glm::min(max, other.max)};
  }

  BspBox Grown(double margin) const { return IsEmpty() ? *this : BspBox{min - margin, max + margin}; }

  glm::dvec3 Centre() const { return (min + max) * 0.5; }

  // False only when the polygon's ball lies wholly off the box.
  bool MayMeet(const BspPolygon& polygon) const {
    const glm::dvec3& c = polygon.Centre();
    const double r = polygon.Radius();
    for (int axis = 0; axis < 3; ++axis) {
      if (c[axis] - r > max[axis] || c[axis] + r < min[axis]) {
        return false;
      }
    }
    return true;
  }
};

}  // namespace morvex
