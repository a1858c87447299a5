#include "MeshModels.h"

#include <morvex/Mesh.h>

#include <glm/matrix.hpp>

#include <utility>

namespace morvex::test {

void FillMesh(const BspModel& model, Mesh& mesh) {
  for (const BspVertex& v : model.vertices) {
    mesh.Attach(Vertex(VTX_XYZ_NORM_UVW, v.position, v.normal, glm::vec3(0.0f), v.uv));
  }
  for (size_t k = 0; k + 2 < model.indices.size(); k += 3) {
    mesh.Attach(Face(static_cast<unsigned>(model.indices[k]), static_cast<unsigned>(model.indices[k + 1]),
                     static_cast<unsigned>(model.indices[k + 2])));
  }
}

BspModel ReadMesh(const Mesh& mesh) {
  BspModel model;
  for (const Vertex& v : mesh.GetVertices()) {
    model.vertices.push_back(BspVertex{v.Position(), v.Normal(), v.UVW()});
  }
  for (const Face& face : mesh.GetFaces()) {
    for (int k = 0; k < 3; ++k) {
      model.indices.push_back(static_cast<int>(face[k]));
    }
  }
  return model;
}

BspModel Transformed(const BspModel& model, const glm::mat4& matrix) {
  BspModel moved = model;
  for (BspVertex& v : moved.vertices) {
    v.position = glm::vec3(matrix * glm::vec4(v.position, 1.0f));
  }
  if (glm::determinant(glm::mat3(matrix)) < 0.0f) {
    for (size_t k = 0; k + 2 < moved.indices.size(); k += 3) {
      std::swap(moved.indices[k + 1], moved.indices[k + 2]);
    }
  }
  return moved;
}

}  // namespace morvex::test
