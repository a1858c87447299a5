#include "BspPlane.h"

#include "BspPolygon.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace morvex {

BspPlane::BspPlane(const glm::dvec3& normal, double w) : normal_(normal), w_(w) {}

bool BspPlane::FromPoints(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c, BspPlane& out) {
  const glm::dvec3 ab = b - a;
  const glm::dvec3 ac = c - a;
  const glm::dvec3 n = glm::cross(ab, ac);
  const double length = glm::length(n);
  // Relative to the edges, so that a needle is refused at any scale; the
  // negated test also refuses NaN.
  const double scale = glm::length(ab) * glm::length(ac);
  if (!(length > 1e-12 * scale) || !std::isfinite(length) || !std::isfinite(scale)) {
    return false;
  }
  out.normal_ = n / length;
  out.w_ = glm::dot(out.normal_, a);
  return std::isfinite(out.w_);
}

void BspPlane::Flip() {
  normal_ = -normal_;
  w_ = -w_;
}

void BspPlane::SplitPolygon(BspPolygon&& polygon, std::vector<BspPolygon>& coplanarFront,
                            std::vector<BspPolygon>& coplanarBack, std::vector<BspPolygon>& front,
                            std::vector<BspPolygon>& back) const {
  const std::vector<BspPolygonVertex>& vertices = polygon.Vertices();
  const size_t n = vertices.size();

  // Most polygons are triangles or quadrilaterals; keep their codes off the heap.
  constexpr size_t InlineCodes = 16;
  Side inlineCodes[InlineCodes];
  std::vector<Side> heapCodes;
  Side* codes = inlineCodes;
  if (n > InlineCodes) {
    heapCodes.resize(n);
    codes = heapCodes.data();
  }

  int polygonCode = COPLANAR;
  for (size_t i = 0; i < n; ++i) {
    codes[i] = Classify(vertices[i].position);
    polygonCode |= codes[i];
  }

  switch (polygonCode) {
    case COPLANAR:
      if (glm::dot(normal_, polygon.Plane().Normal()) > 0.0) {
        coplanarFront.push_back(std::move(polygon));
      } else {
        coplanarBack.push_back(std::move(polygon));
      }
      return;
    case FRONT:
      front.push_back(std::move(polygon));
      return;
    case BACK:
      back.push_back(std::move(polygon));
      return;
    default:
      break;
  }

  // A convex polygon meets a plane along one chord with two ends. When the
  // tolerance finds more ends (vertices within it plus crossed edges), the
  // plane runs nearly along the polygon and the pieces would overlap; the
  // plain signs of the distances then give the one chord.
  size_t ends = 0;
  for (size_t i = 0; i < n; ++i) {
    ends += codes[i] == COPLANAR || (codes[i] | codes[(i + 1) % n]) == SPANNING ? 1 : 0;
  }
  if (ends > 2) {
    for (size_t i = 0; i < n; ++i) {
      const double t = glm::dot(normal_, vertices[i].position) - w_;
      codes[i] = t > 0.0 ? FRONT : t < 0.0 ? BACK : COPLANAR;
    }
  }

  std::vector<BspPolygonVertex> f;
  std::vector<BspPolygonVertex> b;
  f.reserve(n + 1);
  b.reserve(n + 1);
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const Side ci = codes[i];
    const Side cj = codes[j];
    const BspPolygonVertex& vi = vertices[i];
    const BspPolygonVertex& vj = vertices[j];
    if (ci != BACK) {
      f.push_back(vi);
    }
    if (ci != FRONT) {
      b.push_back(vi);
    }
    if ((ci | cj) == SPANNING) {
      // Both ends lie on opposite sides, so the denominator is not zero.
      const double t = (w_ - glm::dot(normal_, vi.position)) / glm::dot(normal_, vj.position - vi.position);
      const BspPolygonVertex v = vi.Interpolate(vj, t);
      f.push_back(v);
      b.push_back(v);
    }
  }
  const BspPlane plane = polygon.Plane();
  if (f.size() >= 3) {
    front.emplace_back(std::move(f), plane);
  }
  if (b.size() >= 3) {
    back.emplace_back(std::move(b), plane);
  }
}

}  // namespace morvex
