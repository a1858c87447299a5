#pragma once
// A convex polyhedron as the intersection of half-spaces with its faces, an
// oracle for the boolean tests that shares nothing with the BSP code: exact
// volumes of intersections come from clipping faces, inside tests from the
// face planes.

#include "BspModel.h"

#include <glm/vec3.hpp>

#include <vector>

namespace morvex::test {

class ConvexSolid {
 public:
  // The model must be a closed convex surface wound outward.
  static ConvexSolid FromModel(const BspModel& model);

  // max over the face planes of dot(n, p) - w: negative inside, and its
  // magnitude never exceeds the distance to the surface.
  double SignedDistanceBound(const glm::dvec3& point) const;

  double Volume() const;

  // Of an intersection made by IntersectedWith: the area of this solid's
  // surface inside the other, and of the other's surface inside this one.
  double AreaOfOwnFaces() const;
  double AreaOfCaps() const;

  // The part of this solid inside other.
  ConvexSolid IntersectedWith(const ConvexSolid& other) const;

 private:
  struct Plane {
    glm::dvec3 normal;
    double w;
  };
  using Face = std::vector<glm::dvec3>;

  void ClipBy(const Plane& plane);

  std::vector<Plane> planes_;
  std::vector<Face> faces_;
  std::vector<bool> caps_;  // per face: made by clipping
};

}  // namespace morvex::test
