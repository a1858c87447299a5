#pragma once
// A convex polygon, counter-clockwise seen from the side its plane's normal
// points to, with the attributes carried along when it is cut.

#include "BspPlane.h"

#include <glm/vec3.hpp>

#include <vector>

namespace morvex {

struct BspPolygonVertex {
  glm::dvec3 position;
  glm::dvec3 normal;
  glm::dvec3 uv;

  // The point at t along the edge to other; the normal is not renormalised.
  BspPolygonVertex Interpolate(const BspPolygonVertex& other, double t) const;
};

class BspPolygon {
 public:
  // The plane is given, not recomputed: a piece cut from a polygon lies in
  // the polygon's plane, and recomputing it from a sliver's corners would
  // tilt it or fail outright.
  BspPolygon(std::vector<BspPolygonVertex> vertices, const BspPlane& plane);

  const std::vector<BspPolygonVertex>& Vertices() const { return vertices_; }
  const BspPlane& Plane() const { return plane_; }

  // A ball holding every vertex, so that a plane it clears by the
  // tolerance classifies the polygon without visiting its vertices.
  const glm::dvec3& Centre() const { return centre_; }
  double Radius() const { return radius_; }

  // Reverses the winding, negates the vertex normals and flips the plane.
  void Flip();

  // For a plane the corners lie in as well, within the tolerance.
  void SetPlane(const BspPlane& plane) { plane_ = plane; }

 private:
  std::vector<BspPolygonVertex> vertices_;
  BspPlane plane_;
  glm::dvec3 centre_{0.0, 0.0, 0.0};
  double radius_ = 0.0;
};

inline BspPlane::Side BspPlane::ClassifyPolygon(const BspPolygon& polygon) const {
  const double centre = glm::dot(normal_, polygon.Centre()) - w_;
  const double reach = polygon.Radius() + Epsilon;
  if (centre > reach) {
    return FRONT;
  }
  if (centre < -reach) {
    return BACK;
  }
  int code = COPLANAR;
  for (const BspPolygonVertex& vertex : polygon.Vertices()) {
    code |= Classify(vertex.position);
  }
  return static_cast<Side>(code);
}

}  // namespace morvex
