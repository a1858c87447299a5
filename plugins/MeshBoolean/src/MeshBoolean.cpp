#include <MeshBoolean/MeshBoolean.h>

#include "BspBoolean.h"
#include "BspLimits.h"
#include "MeshConversion.h"

#include <morvex/Exception.h>
#include <morvex/Mesh.h>

#include <string>

namespace morvex {

namespace {

const char* const kSourceFile = "plugins/MeshBoolean/MeshBoolean";

void Finish(const BspModel& result, Mesh& out) {
  AppendModel(result, out);
  out.Compile(true, true);
}

// Runs one boolean step; an operand it refuses or a result beyond its bound
// becomes the engine's error, naming the operation, before out is touched.
template <typename Step>
BspModel Checked(const char* operation, Step&& step) {
  try {
    return step();
  } catch (const BspError& error) {
    MORVEX_THROW(std::string(operation) + " failed: " + error.what());
  }
}

}  // namespace

void Union(const std::vector<Mesh*>& meshes, const std::vector<glm::mat4>& matrices, Mesh& out) {
  if (meshes.size() < 2) {
    return;
  }
  if (matrices.size() < meshes.size()) {
    MORVEX_THROW("Union needs a world matrix for each of its " + std::to_string(meshes.size()) +
                 " meshes but was given " + std::to_string(matrices.size()));
  }
  for (size_t i = 0; i < meshes.size(); ++i) {
    if (!meshes[i]) {
      MORVEX_THROW("Union was given no mesh at index " + std::to_string(i));
    }
  }
  BspModel accumulated = MeshToModel(*meshes[0], &matrices[0]);
  for (size_t i = 1; i < meshes.size(); ++i) {
    accumulated = Checked("Union", [&] { return BspUnion(accumulated, MeshToModel(*meshes[i], &matrices[i])); });
  }
  Finish(accumulated, out);
}

void Intersection(const Mesh& a, const Mesh& b, Mesh& out, const glm::mat4* matrixA, const glm::mat4* matrixB) {
  Finish(Checked("Intersection", [&] { return BspIntersect(MeshToModel(a, matrixA), MeshToModel(b, matrixB)); }), out);
}

void Difference(const Mesh& a, const Mesh& b, Mesh& out, const glm::mat4* matrixA, const glm::mat4* matrixB) {
  Finish(Checked("Difference", [&] { return BspSubtract(MeshToModel(a, matrixA), MeshToModel(b, matrixB)); }), out);
}

void Foo() {}

}  // namespace morvex
