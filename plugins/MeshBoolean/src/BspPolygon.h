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

    // Reverses the winding, negates the vertex normals and flips the plane.
    void Flip();

private:
    std::vector<BspPolygonVertex> vertices_;
    BspPlane plane_;
};

}  // namespace morvex
