#include "BspPolygon.h"

#include <algorithm>

namespace morvex {

BspPolygonVertex BspPolygonVertex::Interpolate(const BspPolygonVertex& other, double t) const {
    return BspPolygonVertex{position + (other.position - position) * t, normal + (other.normal - normal) * t,
                            uv + (other.uv - uv) * t};
}

BspPolygon::BspPolygon(std::vector<BspPolygonVertex> vertices, const BspPlane& plane)
    : vertices_(std::move(vertices)), plane_(plane) {}

void BspPolygon::Flip() {
    std::reverse(vertices_.begin(), vertices_.end());
    for (BspPolygonVertex& vertex : vertices_) {
        vertex.normal = -vertex.normal;
    }
    plane_.Flip();
}

}  // namespace morvex
