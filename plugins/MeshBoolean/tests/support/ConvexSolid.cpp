#include "ConvexSolid.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace morvex::test {

ConvexSolid ConvexSolid::FromModel(const BspModel& model) {
  ConvexSolid solid;
  for (size_t k = 0; k + 2 < model.indices.size(); k += 3) {
    Face face;
    for (size_t i = 0; i < 3; ++i) {
      face.push_back(glm::dvec3(model.vertices[static_cast<size_t>(model.indices[k + i])].position));
    }
    const glm::dvec3 n = glm::cross(face[1] - face[0], face[2] - face[0]);
    if (glm::length(n) == 0.0) {
      continue;
    }
    const glm::dvec3 normal = glm::normalize(n);
    solid.planes_.push_back(Plane{normal, glm::dot(normal, face[0])});
    solid.faces_.push_back(face);
    solid.caps_.push_back(false);
  }
  return solid;
}

double ConvexSolid::SignedDistanceBound(const glm::dvec3& point) const {
  double bound = -std::numeric_limits<double>::infinity();
  for (const Plane& plane : planes_) {
    bound = std::max(bound, glm::dot(plane.normal, point) - plane.w);
  }
  return bound;
}

double ConvexSolid::Volume() const {
  double volume = 0.0;
  for (const Face& face : faces_) {
    for (size_t j = 2; j < face.size(); ++j) {
      volume += glm::dot(face[0], glm::cross(face[j - 1], face[j])) / 6.0;
    }
  }
  return volume;
}

namespace {

double FaceArea(const std::vector<glm::dvec3>& face) {
  glm::dvec3 sum(0.0);
  for (size_t j = 2; j < face.size(); ++j) {
    sum += glm::cross(face[j - 1] - face[0], face[j] - face[0]);
  }
  return glm::length(sum) / 2.0;
}

}  // namespace

double ConvexSolid::AreaOfOwnFaces() const {
  double area = 0.0;
  for (size_t i = 0; i < faces_.size(); ++i) {
    area += caps_[i] ? 0.0 : FaceArea(faces_[i]);
  }
  return area;
}

double ConvexSolid::AreaOfCaps() const {
  double area = 0.0;
  for (size_t i = 0; i < faces_.size(); ++i) {
    area += caps_[i] ? FaceArea(faces_[i]) : 0.0;
  }
  return area;
}

ConvexSolid ConvexSolid::IntersectedWith(const ConvexSolid& other) const {
  ConvexSolid result = *this;
  for (const Plane& plane : other.planes_) {
    result.ClipBy(plane);
  }
  return result;
}

void ConvexSolid::ClipBy(const Plane& plane) {
  constexpr double Tolerance = 1e-12;
  std::vector<Face> kept;
  std::vector<bool> keptCaps;
  kept.reserve(faces_.size() + 1);
  std::vector<glm::dvec3> cut;
  auto addCut = [&cut](const glm::dvec3& p) {
    for (const glm::dvec3& q : cut) {
      if (glm::length(p - q) < 1e-9) {
        return;
      }
    }
    cut.push_back(p);
  };
  for (size_t f = 0; f < faces_.size(); ++f) {
    Face& face = faces_[f];
    // Most faces lie wholly inside the plane: kept as they are.
    bool allInside = true;
    for (const glm::dvec3& p : face) {
      allInside = allInside && glm::dot(plane.normal, p) - plane.w < -Tolerance;
    }
    if (allInside) {
      kept.push_back(std::move(face));
      keptCaps.push_back(caps_[f]);
      continue;
    }
    Face clipped;
    bool inPlane = true;
    for (size_t i = 0; i < face.size(); ++i) {
      const glm::dvec3& p = face[i];
      const glm::dvec3& q = face[(i + 1) % face.size()];
      const double dp = glm::dot(plane.normal, p) - plane.w;
      const double dq = glm::dot(plane.normal, q) - plane.w;
      inPlane = inPlane && std::abs(dp) <= Tolerance;
      if (dp <= Tolerance) {
        clipped.push_back(p);
        if (dp >= -Tolerance) {
          addCut(p);
        }
      }
      if ((dp < -Tolerance && dq > Tolerance) || (dp > Tolerance && dq < -Tolerance)) {
        const glm::dvec3 x = p + (q - p) * (dp / (dp - dq));
        clipped.push_back(x);
        addCut(x);
      }
    }
    // A face lying in the plane is replaced by the cap.
    if (clipped.size() >= 3 && !inPlane) {
      kept.push_back(std::move(clipped));
      keptCaps.push_back(caps_[f]);
    }
  }
  faces_ = std::move(kept);
  caps_ = std::move(keptCaps);
  if (cut.size() < 3) {
    return;
  }
  // The cap closes the cut; convex, so its points sorted by angle about
  // their centroid wind it counter-clockwise seen along the plane normal.
  glm::dvec3 centre(0.0);
  for (const glm::dvec3& p : cut) {
    centre += p;
  }
  centre /= static_cast<double>(cut.size());
  const glm::dvec3 helper = std::abs(plane.normal.x) < 0.9 ? glm::dvec3(1, 0, 0) : glm::dvec3(0, 1, 0);
  const glm::dvec3 u = glm::normalize(glm::cross(plane.normal, helper));
  const glm::dvec3 v = glm::cross(plane.normal, u);
  std::vector<std::pair<double, glm::dvec3>> byAngle;
  for (const glm::dvec3& p : cut) {
    byAngle.emplace_back(std::atan2(glm::dot(p - centre, v), glm::dot(p - centre, u)), p);
  }
  std::sort(byAngle.begin(), byAngle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Face cap;
  for (const auto& entry : byAngle) {
    cap.push_back(entry.second);
  }
  faces_.push_back(cap);
  caps_.push_back(true);
  planes_.push_back(plane);
}

}  // namespace morvex::test
