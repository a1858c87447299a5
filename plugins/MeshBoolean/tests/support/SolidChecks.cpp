#include "SolidChecks.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>
#include <unordered_map>

namespace morvex::test {

namespace {

glm::dvec3 PositionAt(const BspModel& model, size_t k) {
  return glm::dvec3(model.vertices[static_cast<size_t>(model.indices[k])].position);
}

std::string Describe(const glm::dvec3& p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

// Merges points closer than the tolerance, so that the same corner computed
// from two polygons counts as one.
class PointWelder {
 public:
  explicit PointWelder(double tolerance) : tolerance_(tolerance) {}

  int Weld(const glm::dvec3& p) {
    const Key key = KeyOf(p);
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dz = -1; dz <= 1; ++dz) {
          const auto found = cells_.find(Key{std::get<0>(key) + dx, std::get<1>(key) + dy, std::get<2>(key) + dz});
          if (found == cells_.end()) {
            continue;
          }
          for (int id : found->second) {
            if (glm::length(points_[static_cast<size_t>(id)] - p) <= tolerance_) {
              return id;
            }
          }
        }
      }
    }
    const int id = static_cast<int>(points_.size());
    points_.push_back(p);
    cells_[key].push_back(id);
    return id;
  }

  const std::vector<glm::dvec3>& Points() const { return points_; }

 private:
  using Key = std::tuple<long long, long long, long long>;
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return std::hash<long long>()(std::get<0>(key) * 73856093LL ^ std::get<1>(key) * 19349663LL ^
                                    std::get<2>(key) * 83492791LL);
    }
  };

  Key KeyOf(const glm::dvec3& p) const {
    return Key{static_cast<long long>(std::floor(p.x / tolerance_)),
               static_cast<long long>(std::floor(p.y / tolerance_)),
               static_cast<long long>(std::floor(p.z / tolerance_))};
  }

  double tolerance_;
  std::vector<glm::dvec3> points_;
  std::unordered_map<Key, std::vector<int>, KeyHash> cells_;
};

}  // namespace

double SignedVolume(const BspModel& model) {
  double volume = 0.0;
  for (size_t k = 0; k + 2 < model.indices.size(); k += 3) {
    volume += glm::dot(PositionAt(model, k), glm::cross(PositionAt(model, k + 1), PositionAt(model, k + 2))) / 6.0;
  }
  return volume;
}

double SurfaceArea(const BspModel& model) {
  double area = 0.0;
  for (size_t k = 0; k + 2 < model.indices.size(); k += 3) {
    const glm::dvec3 a = PositionAt(model, k);
    area += glm::length(glm::cross(PositionAt(model, k + 1) - a, PositionAt(model, k + 2) - a)) / 2.0;
  }
  return area;
}

glm::dvec3 VectorArea(const BspModel& model) {
  glm::dvec3 sum(0.0);
  for (size_t k = 0; k + 2 < model.indices.size(); k += 3) {
    const glm::dvec3 a = PositionAt(model, k);
    sum += glm::cross(PositionAt(model, k + 1) - a, PositionAt(model, k + 2) - a) / 2.0;
  }
  return sum;
}

std::vector<std::string> OpenEdges(const BspModel& model, double tolerance) {
  PointWelder welder(tolerance / 4.0);
  std::vector<std::pair<int, int>> edges;
  for (size_t k = 0; k + 2 < model.indices.size(); k += 3) {
    int ids[3];
    for (size_t i = 0; i < 3; ++i) {
      ids[i] = welder.Weld(PositionAt(model, k + i));
    }
    for (int i = 0; i < 3; ++i) {
      if (ids[i] != ids[(i + 1) % 3]) {
        edges.emplace_back(ids[i], ids[(i + 1) % 3]);
      }
    }
  }
  const std::vector<glm::dvec3>& points = welder.Points();
  std::vector<int> byX(points.size());
  for (size_t i = 0; i < byX.size(); ++i) {
    byX[i] = static_cast<int>(i);
  }
  std::sort(byX.begin(), byX.end(), [&](int a, int b) { return points[a].x < points[b].x; });

  std::map<std::pair<int, int>, int> pieces;
  for (const auto& [from, to] : edges) {
    const glm::dvec3& a = points[static_cast<size_t>(from)];
    const glm::dvec3& b = points[static_cast<size_t>(to)];
    const glm::dvec3 d = b - a;
    const double length2 = glm::dot(d, d);
    const glm::dvec3 low = glm::min(a, b) - tolerance;
    const glm::dvec3 high = glm::max(a, b) + tolerance;
    std::vector<std::pair<double, int>> inner;
    auto first = std::lower_bound(byX.begin(), byX.end(), low.x,
                                  [&](int id, double x) { return points[static_cast<size_t>(id)].x < x; });
    for (auto it = first; it != byX.end() && points[static_cast<size_t>(*it)].x <= high.x; ++it) {
      const int id = *it;
      const glm::dvec3& p = points[static_cast<size_t>(id)];
      if (id == from || id == to || p.y < low.y || p.y > high.y || p.z < low.z || p.z > high.z) {
        continue;
      }
      const double t = glm::dot(p - a, d) / length2;
      if (t > 0.0 && t < 1.0 && glm::length(a + d * t - p) <= tolerance) {
        inner.emplace_back(t, id);
      }
    }
    std::sort(inner.begin(), inner.end());
    int previous = from;
    for (const auto& [t, id] : inner) {
      ++pieces[{previous, id}];
      previous = id;
    }
    ++pieces[{previous, to}];
  }

  std::vector<std::string> open;
  for (const auto& [piece, count] : pieces) {
    const auto reverse = pieces.find({piece.second, piece.first});
    const int opposite = reverse == pieces.end() ? 0 : reverse->second;
    if (count != opposite) {
      open.push_back(Describe(points[static_cast<size_t>(piece.first)]) + " -> " +
                     Describe(points[static_cast<size_t>(piece.second)]) + " used " + std::to_string(count) +
                     " times, reversed " + std::to_string(opposite) + " times");
    }
  }
  return open;
}

std::vector<std::string> MisorientedTriangles(const BspModel& model, const SolidDistance& solid,
                                              const std::vector<SolidDistance>& operands, bool checkVertexNormals) {
  std::vector<std::string> wrong;
  for (size_t k = 0; k + 2 < model.indices.size(); k += 3) {
    const glm::dvec3 a = PositionAt(model, k);
    const glm::dvec3 b = PositionAt(model, k + 1);
    const glm::dvec3 c = PositionAt(model, k + 2);
    const glm::dvec3 cross = glm::cross(b - a, c - a);
    const double doubleArea = glm::length(cross);
    const double la = glm::length(b - c);
    const double lb = glm::length(c - a);
    const double lc = glm::length(a - b);
    const double perimeter = la + lb + lc;
    if (doubleArea == 0.0 || perimeter == 0.0) {
      continue;
    }
    const glm::dvec3 normal = cross / doubleArea;
    const glm::dvec3 incentre = (a * la + b * lb + c * lc) / perimeter;
    const double inradius = doubleArea / perimeter;

    if (checkVertexNormals) {
      for (size_t i = 0; i < 3; ++i) {
        const glm::dvec3 vertexNormal(model.vertices[static_cast<size_t>(model.indices[k + i])].normal);
        if (!(glm::dot(vertexNormal, normal) > 0.0)) {
          wrong.push_back("vertex normal against winding at triangle " + std::to_string(k / 3) + " " +
                          Describe(incentre));
          break;
        }
      }
    }

    // Probe no farther than any operand surface the triangle does not lie on.
    double offset = std::min(1e-3, inradius / 4.0);
    for (const SolidDistance& operand : operands) {
      const double d = std::abs(operand(incentre));
      if (d > 1e-6 && d <= offset) {
        offset = d / 2.0;
      }
    }
    if (offset < 1e-7) {
      continue;
    }
    const double outside = solid(incentre + normal * offset);
    const double inside = solid(incentre - normal * offset);
    if (!(outside > 0.0 && inside < 0.0)) {
      wrong.push_back("triangle " + std::to_string(k / 3) + " at " + Describe(incentre) + " normal " +
                      Describe(normal) + ": in front " + std::to_string(outside) + ", behind " +
                      std::to_string(inside));
    }
  }
  return wrong;
}

}  // namespace morvex::test
