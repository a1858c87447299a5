#include <morvex/MeshBudget.h>

#include <morvex/Exception.h>

namespace morvex {

namespace {

const char* const kSourceFile = "MeshBudget.cpp";

}  // namespace

void CheckGeneratedMeshSize(const std::string& what, long long count, const char* part, long long verticesPerPart) {
  const long long each = verticesPerPart > 0 ? verticesPerPart : 1;
  if (count <= MaxGeneratedMeshVertices / each) return;
  MORVEX_THROW(what + " needs " + std::to_string(count) + " " + part + "s of " + std::to_string(each) +
               " vertices, more than the budget of " + std::to_string(MaxGeneratedMeshVertices) +
               " vertices of a generated mesh");
}

}  // namespace morvex
