#pragma once
// An oriented plane dot(normal, p) == w, in double precision, and the
// classification and splitting of polygons against it.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace morvex {

class BspPolygon;

class BspPlane {
 public:
  enum Side { COPLANAR = 0, FRONT = 1, BACK = 2, SPANNING = 3 };

  // Points closer to the plane than this count as lying in it.
  static constexpr double Epsilon = 1e-5;

  BspPlane() = default;
  BspPlane(const glm::dvec3& normal, double w);

  // False (and out untouched) when the three points do not span a plane:
  // coincident or collinear points, or non-finite coordinates.
  static bool FromPoints(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c, BspPlane& out);

  bool IsValid() const;
  void Flip();
  Side Classify(const glm::dvec3& point) const;

  // The OR of the polygon's vertex codes.
  Side ClassifyPolygon(const BspPolygon& polygon) const;

  // Files the polygon whole into one of the four lists, or cuts it in two
  // when it spans the plane; the same list may serve several roles.
  void SplitPolygon(BspPolygon&& polygon, std::vector<BspPolygon>& coplanarFront, std::vector<BspPolygon>& coplanarBack,
                    std::vector<BspPolygon>& front, std::vector<BspPolygon>& back) const;

  const glm::dvec3& Normal() const { return normal_; }
  double W() const { return w_; }

 private:
  glm::dvec3 normal_{0.0, 0.0, 0.0};
  double w_ = 0.0;
};

// The classifications run for every polygon at every level of a tree walk,
// so they are inline; the polygon ones follow BspPolygon.

inline bool BspPlane::IsValid() const { return glm::dot(normal_, normal_) > 0.0; }

inline BspPlane::Side BspPlane::Classify(const glm::dvec3& point) const {
  const double t = glm::dot(normal_, point) - w_;
  if (t < -Epsilon) {
    return BACK;
  }
  if (t > Epsilon) {
    return FRONT;
  }
  return COPLANAR;
}

}  // namespace morvex
