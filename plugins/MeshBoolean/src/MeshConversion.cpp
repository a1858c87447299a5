#include "MeshConversion.h"

#include <morvex/Mesh.h>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <utility>

namespace morvex {

BspModel MeshToModel(const Mesh& mesh, const glm::mat4* matrix) {
  BspModel model;
  glm::mat3 normalMatrix(1.0f);
  bool mirrored = false;
  // Moving without turning or scaling leaves the normals exactly as stored.
  const bool turnsNormals = matrix && glm::mat3(*matrix) != glm::mat3(1.0f);
  if (turnsNormals) {
    const glm::mat3 linear(*matrix);
    mirrored = glm::determinant(linear) < 0.0f;
    // Normals go by the inverse transpose, which is the cofactor matrix
    // over the determinant. They are renormalised, so only the
    // determinant's sign matters, and a flattening matrix still gives
    // numbers.
    const glm::mat3 cofactor(glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]),
                             glm::cross(linear[0], linear[1]));
    normalMatrix = mirrored ? -cofactor : cofactor;
  }

  VertexIterator vertices = mesh.GetVertexIterator();
  const int vertexCount = vertices.Count();
  model.vertices.reserve(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex vertex = vertices.AtIndex(i);
    BspVertex converted{vertex.Position(), vertex.Normal(), vertex.UVW()};
    if (matrix) {
      converted.position = glm::vec3(*matrix * glm::vec4(vertex.Position(), 1.0f));
    }
    if (turnsNormals) {
      const glm::vec3 normal = normalMatrix * vertex.Normal();
      const float length = glm::length(normal);
      converted.normal = length > 0.0f ? normal / length : normal;
    }
    model.vertices.push_back(converted);
  }

  FaceIterator faces = mesh.GetFaceIterator();
  const int faceCount = faces.Count();
  model.indices.reserve(static_cast<size_t>(faceCount) * 3);
  for (int i = 0; i < faceCount; ++i) {
    const Face face = faces.AtIndex(i);
    int indices[3];
    for (int k = 0; k < 3; ++k) {
      // Out of range becomes -1, which the booleans leave out.
      indices[k] = face[k] < static_cast<unsigned>(vertexCount) ? static_cast<int>(face[k]) : -1;
    }
    if (mirrored) {
      std::swap(indices[1], indices[2]);
    }
    model.indices.insert(model.indices.end(), indices, indices + 3);
  }
  return model;
}

void AppendModel(const BspModel& model, Mesh& out) {
  const unsigned base = static_cast<unsigned>(out.GetVertexCount());
  Vertex vertex;
  vertex.Type(VTX_XYZ_NORM_UVW);
  for (const BspVertex& source : model.vertices) {
    vertex.Position(source.position);
    vertex.Normal(source.normal);
    vertex.UVW(source.uv);
    out.Attach(vertex);
  }
  Face face;
  for (size_t k = 0; k + 2 < model.indices.size(); k += 3) {
    face.Init(base + static_cast<unsigned>(model.indices[k]), base + static_cast<unsigned>(model.indices[k + 1]),
              base + static_cast<unsigned>(model.indices[k + 2]));
    out.Attach(face);
  }
}

}  // namespace morvex
