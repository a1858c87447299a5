#include "BspPolygon.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace morvex {

BspPolygonVertex BspPolygonVertex::Interpolate(const BspPolygonVertex& other, double t) const {
  return BspPolygonVertex{position + (other.position - position) * t, normal + (other.normal - normal) * t,
                          uv + (other.uv - uv) * t};
}

BspPolygon::BspPolygon(std::vector<BspPolygonVertex> vertices, const BspPlane& plane)
    : vertices_(std::move(vertices)), plane_(plane) {
  if (vertices_.empty()) {
    return;
  }
  for (const BspPolygonVertex& vertex : vertices_) {
    centre_ += vertex.position;
  }
  centre_ /= static_cast<double>(vertices_.size());
  double radius2 = 0.0;
  for (const BspPolygonVertex& vertex : vertices_) {
    const glm::dvec3 offset = vertex.position - centre_;
    radius2 = std::max(radius2, glm::dot(offset, offset));
  }
  // Widened a little, so that rounding in the ball test never files a
  // polygon differently from its vertices.
  radius_ = std::sqrt(radius2) * (1.0 + 1e-9) + 1e-12;
}

void BspPolygon::Flip() {
  std::reverse(vertices_.begin(), vertices_.end());
  for (BspPolygonVertex& vertex : vertices_) {
    vertex.normal = -vertex.normal;
  }
  plane_.Flip();
}

}  // namespace morvex
