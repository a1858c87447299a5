#include "BspConversion.h"

#include "BspLimits.h"

#include <cmath>
#include <sstream>

namespace morvex {

namespace {

BspPolygonVertex ToPolygonVertex(const BspVertex& vertex) {
  return BspPolygonVertex{glm::dvec3(vertex.position), glm::dvec3(vertex.normal), glm::dvec3(vertex.uv)};
}

BspVertex ToModelVertex(const BspPolygonVertex& vertex) {
  return BspVertex{glm::vec3(vertex.position), glm::vec3(vertex.normal), glm::vec3(vertex.uv)};
}

bool InRange(const glm::vec3& position) {
  for (int axis = 0; axis < 3; ++axis) {
    // The negated test also refuses NaN.
    if (!(std::fabs(position[axis]) <= MaxCoordinate)) {
      return false;
    }
  }
  return true;
}

[[noreturn]] void RefusePosition(int index, const glm::vec3& position) {
  std::ostringstream message;
  message << "vertex " << index << " of a boolean operand lies at (" << position.x << ", " << position.y << ", "
          << position.z << "), outside the supported range of coordinates from -" << MaxCoordinate << " to "
          << MaxCoordinate;
  throw BspError(message.str());
}

}  // namespace

std::vector<BspPolygon> ModelToPolygons(const BspModel& model, BspBox* box) {
  std::vector<BspPolygon> polygons;
  const size_t vertexCount = model.vertices.size();
  polygons.reserve(model.indices.size() / 3);
  for (size_t k = 0; k + 2 < model.indices.size(); k += 3) {
    std::vector<BspPolygonVertex> vertices;
    vertices.reserve(3);
    for (size_t i = k; i < k + 3; ++i) {
      const int index = model.indices[i];
      if (index < 0 || static_cast<size_t>(index) >= vertexCount) {
        break;
      }
      const BspVertex& vertex = model.vertices[static_cast<size_t>(index)];
      if (!InRange(vertex.position)) {
        RefusePosition(index, vertex.position);
      }
      vertices.push_back(ToPolygonVertex(vertex));
    }
    BspPlane plane;
    if (vertices.size() == 3 &&
        BspPlane::FromPoints(vertices[0].position, vertices[1].position, vertices[2].position, plane)) {
      if (box) {
        for (const BspPolygonVertex& vertex : vertices) {
          box->min = glm::min(box->min, vertex.position);
          box->max = glm::max(box->max, vertex.position);
        }
      }
      polygons.emplace_back(std::move(vertices), plane);
    }
  }
  return polygons;
}

BspModel PolygonsToModel(std::initializer_list<const std::vector<BspPolygon>*> lists) {
  BspModel model;
  size_t triangles = 0;
  for (const std::vector<BspPolygon>* polygons : lists) {
    for (const BspPolygon& polygon : *polygons) {
      triangles += polygon.Vertices().size() >= 3 ? polygon.Vertices().size() - 2 : 0;
    }
  }
  model.vertices.reserve(3 * triangles);
  model.indices.reserve(3 * triangles);
  for (const std::vector<BspPolygon>* polygons : lists) {
    for (const BspPolygon& polygon : *polygons) {
      const std::vector<BspPolygonVertex>& vertices = polygon.Vertices();
      for (size_t j = 2; j < vertices.size(); ++j) {
        const int c = static_cast<int>(model.vertices.size());
        model.vertices.push_back(ToModelVertex(vertices[0]));
        model.vertices.push_back(ToModelVertex(vertices[j - 1]));
        model.vertices.push_back(ToModelVertex(vertices[j]));
        model.indices.push_back(c);
        model.indices.push_back(c + 1);
        model.indices.push_back(c + 2);
      }
    }
  }
  return model;
}

}  // namespace morvex
