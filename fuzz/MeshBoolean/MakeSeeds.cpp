// Writes the seed corpus of the mesh boolean fuzz target: each operation on
// overlapping, disjoint, touching and nested solids, a stretched sphere, a
// matrix beyond the accepted range and loose triangles.
//   MeshBooleanFuzzSeeds <directory>

#include "FuzzInput.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

fuzz::Operand Moved(uint8_t kind, uint8_t detail, float scale, float x, float y, float z) {
  fuzz::Operand operand;
  operand.kind = kind;
  operand.detail = detail;
  const float matrix[12] = {scale, 0, 0, x, 0, scale, 0, y, 0, 0, scale, z};
  for (int i = 0; i < 12; ++i) {
    operand.matrix[i] = matrix[i];
  }
  return operand;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
    return 2;
  }
  std::vector<std::pair<std::string, fuzz::Input>> seeds;
  const struct {
    const char* name;
    fuzz::Operand a;
    fuzz::Operand b;
  } pairs[] = {
      {"spheres-overlapping", Moved(fuzz::Sphere, 13, 1.0f, 0, 0, 0), Moved(fuzz::Sphere, 11, 0.8f, 0.7f, 0.3f, 0.2f)},
      {"boxes-touching", Moved(fuzz::Box, 0, 1.0f, 0, 0, 0), Moved(fuzz::Box, 0, 1.0f, 1.0f, 0, 0)},
      {"box-in-sphere", Moved(fuzz::Sphere, 21, 2.0f, 0, 0, 0), Moved(fuzz::Box, 0, 1.0f, 0.1f, 0, 0)},
      {"disjoint", Moved(fuzz::Box, 0, 1.0f, 0, 0, 0), Moved(fuzz::Sphere, 9, 1.0f, 5, 0, 0)},
      {"huge-matrix", Moved(fuzz::Sphere, 9, 1e29f, 0, 0, 0), Moved(fuzz::Sphere, 9, 1e29f, 1e28f, 0, 0)},
      {"range-edge", Moved(fuzz::Sphere, 9, 5e5f, 0, 0, 0), Moved(fuzz::Sphere, 9, 5e5f, 2e5f, 0, 0)},
  };
  for (const auto& pair : pairs) {
    for (uint8_t operation = 0; operation < 3; ++operation) {
      fuzz::Input input;
      input.operation = operation;
      input.operands[0] = pair.a;
      input.operands[1] = pair.b;
      seeds.emplace_back(std::string(pair.name) + "-" + std::to_string(operation), input);
    }
  }
  fuzz::Input stretched;
  stretched.operands[0] = Moved(fuzz::Sphere, 13, 1.0f, 0, 0, 0);
  stretched.operands[0].matrix[0] = 1e5f;
  stretched.operands[1] = Moved(fuzz::Box, 0, 1.0f, 0.2f, 0, 0);
  seeds.emplace_back("stretched-sphere", stretched);
  fuzz::Input loose;
  loose.operation = 2;
  loose.operands[0] = Moved(fuzz::Triangles, 0, 1.0f, 0, 0, 0);
  loose.operands[0].corners = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0.5f, 1, 1, 1, 0, 1, 1};
  loose.operands[1] = Moved(fuzz::Box, 0, 1.0f, 0, 0, 0);
  seeds.emplace_back("loose-triangles", loose);

  for (const auto& [name, input] : seeds) {
    const std::vector<uint8_t> bytes = fuzz::Write(input);
    const std::string path = std::string(argv[1]) + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
