#pragma once
// A triangle set as the boolean operations take and give it: a vertex list
// and three indices per triangle.

#include <glm/vec3.hpp>

#include <vector>

namespace morvex {

struct BspVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec3 uv;
};

struct BspModel {
  std::vector<BspVertex> vertices;
  std::vector<int> indices;
};

}  // namespace morvex
