#include "BspFacePlanes.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace morvex {

namespace {

// The edges met so far, by their two corners' exact coordinates: corners a
// surface shares are copies of one vertex. Open addressing in one array
// keeps this cheap beside the cutting it saves.
class EdgeTable {
 public:
  explicit EdgeTable(size_t edges) {
    size_t size = 16;
    while (size < 2 * edges) {
      size *= 2;
    }
    slots_.resize(size);
    mask_ = size - 1;
  }

  // The polygon that has the edge from a to b, or -1.
  long Find(const glm::dvec3& a, const glm::dvec3& b) const {
    for (size_t i = Hash(a, b) & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.polygon < 0) {
        return -1;
      }
      if (*slot.a == a && *slot.b == b) {
        return slot.polygon;
      }
    }
  }

  // Keeps the first polygon given an edge. The corners must outlive the table.
  void Add(const glm::dvec3& a, const glm::dvec3& b, long polygon) {
    for (size_t i = Hash(a, b) & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.polygon < 0) {
        slot = Slot{&a, &b, polygon};
        return;
      }
      if (*slot.a == a && *slot.b == b) {
        return;
      }
    }
  }

 private:
  struct Slot {
    const glm::dvec3* a = nullptr;
    const glm::dvec3* b = nullptr;
    long polygon = -1;
  };

  static uint64_t Bits(double value) {
    // Both zeros are one coordinate.
    if (value == 0.0) {
      return 0;
    }
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }

  static size_t Hash(const glm::dvec3& a, const glm::dvec3& b) {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (const double value : {a.x, a.y, a.z, b.x, b.y, b.z}) {
      h = (h ^ Bits(value)) * 0xff51afd7ed558ccdull;
      h ^= h >> 32;
    }
    return static_cast<size_t>(h);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

bool LiesIn(const BspPolygon& polygon, const BspPlane& plane) {
  if (!(glm::dot(plane.Normal(), polygon.Plane().Normal()) > 0.0)) {
    return false;
  }
  for (const BspPolygonVertex& vertex : polygon.Vertices()) {
    if (!(std::fabs(glm::dot(plane.Normal(), vertex.position) - plane.W()) <= SharedPlaneReach)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<BspPlane> SharedFacePlanes(const std::vector<const BspPolygon*>& polygons) {
  size_t edges = 0;
  for (const BspPolygon* polygon : polygons) {
    edges += polygon->Vertices().size();
  }
  EdgeTable table(edges);
  std::vector<BspPlane> planes;
  planes.reserve(polygons.size());
  for (const BspPolygon* polygon : polygons) {
    const std::vector<BspPolygonVertex>& vertices = polygon->Vertices();
    const size_t n = vertices.size();
    BspPlane plane = polygon->Plane();
    for (size_t i = 0; i < n; ++i) {
      const long neighbour = table.Find(vertices[(i + 1) % n].position, vertices[i].position);
      if (neighbour >= 0 && LiesIn(*polygon, planes[static_cast<size_t>(neighbour)])) {
        plane = planes[static_cast<size_t>(neighbour)];
        break;
      }
    }
    const long index = static_cast<long>(planes.size());
    planes.push_back(plane);
    for (size_t i = 0; i < n; ++i) {
      table.Add(vertices[i].position, vertices[(i + 1) % n].position, index);
    }
  }
  return planes;
}

}  // namespace morvex
