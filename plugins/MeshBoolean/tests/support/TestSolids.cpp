#include "TestSolids.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace morvex::test {

namespace {

void AddTriangle(BspModel& model, const BspVertex& a, const BspVertex& b, const BspVertex& c) {
  const int first = static_cast<int>(model.vertices.size());
  model.vertices.push_back(a);
  model.vertices.push_back(b);
  model.vertices.push_back(c);
  model.indices.insert(model.indices.end(), {first, first + 1, first + 2});
}

}  // namespace

BspModel MakeBox(const glm::vec3& min, const glm::vec3& max) {
  BspModel model;
  // For each axis and side: the corner order that winds counter-clockwise
  // seen from outside.
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      glm::vec3 normal(0.0f);
      normal[axis] = side == 0 ? -1.0f : 1.0f;
      const float fixed = side == 0 ? min[axis] : max[axis];
      BspVertex corners[4];
      const float us[4] = {min[u], max[u], max[u], min[u]};
      const float vs[4] = {min[v], min[v], max[v], max[v]};
      for (int i = 0; i < 4; ++i) {
        glm::vec3 position;
        position[axis] = fixed;
        position[u] = us[i];
        position[v] = vs[i];
        corners[i] = BspVertex{position, normal, glm::vec3(i == 1 || i == 2, i >= 2, 0.0f)};
      }
      // (u, v, axis) is right-handed, so u-then-v order faces +axis.
      if (side == 1) {
        AddTriangle(model, corners[0], corners[1], corners[2]);
        AddTriangle(model, corners[0], corners[2], corners[3]);
      } else {
        AddTriangle(model, corners[0], corners[2], corners[1]);
        AddTriangle(model, corners[0], corners[3], corners[2]);
      }
    }
  }
  return model;
}

BspModel MakeUvSphere(const glm::vec3& centre, float radius, int segments, int rings) {
  BspModel model;
  auto vertexAt = [&](int segment, int ring) {
    const double theta = glm::two_pi<double>() * segment / segments;
    const double phi = glm::pi<double>() * ring / rings;
    const glm::vec3 direction(static_cast<float>(std::sin(phi) * std::cos(theta)),
                              static_cast<float>(std::sin(phi) * std::sin(theta)), static_cast<float>(std::cos(phi)));
    return BspVertex{centre + radius * direction, direction,
                     glm::vec3(static_cast<float>(segment) / segments, static_cast<float>(ring) / rings, 0.0f)};
  };
  for (int ring = 0; ring < rings; ++ring) {
    for (int segment = 0; segment < segments; ++segment) {
      const BspVertex a = vertexAt(segment, ring);
      const BspVertex b = vertexAt(segment, ring + 1);
      const BspVertex c = vertexAt(segment + 1, ring + 1);
      const BspVertex d = vertexAt(segment + 1, ring);
      // Rings run from +z down; this order faces away from the centre.
      if (ring != 0) {
        AddTriangle(model, a, b, d);
      }
      if (ring != rings - 1) {
        AddTriangle(model, b, c, d);
      }
    }
  }
  return model;
}

BspModel Concatenate(const BspModel& a, const BspModel& b) {
  BspModel model = a;
  const int offset = static_cast<int>(a.vertices.size());
  model.vertices.insert(model.vertices.end(), b.vertices.begin(), b.vertices.end());
  for (int index : b.indices) {
    model.indices.push_back(index + offset);
  }
  return model;
}

}  // namespace morvex::test
