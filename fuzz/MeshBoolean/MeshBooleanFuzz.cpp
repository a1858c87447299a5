// Mesh booleans on random operands under random matrices: any input must
// give a closed-form answer or a clear refusal, never a crash, a sanitizer
// report, output beyond the documented bound or a run past the time bound.

#include "BspBoolean.h"
#include "BspLimits.h"
#include "FuzzInput.h"
#include "support/TestSolids.h"

#include <glm/vec3.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Small enough for many runs a second, large enough for real cutting.
constexpr int MaxSegments = 40;

morvex::BspModel Make(const fuzz::Operand& operand) {
  morvex::BspModel model;
  if (operand.kind == fuzz::Box) {
    model = morvex::test::MakeBox(glm::vec3(-0.5f), glm::vec3(0.5f));
  } else if (operand.kind == fuzz::Sphere) {
    const int segments = 3 + operand.detail % (MaxSegments - 2);
    model = morvex::test::MakeUvSphere(glm::vec3(0.0f), 1.0f, segments, 2 + segments / 2);
  } else {
    for (size_t k = 0; k + 8 < operand.corners.size(); k += 9) {
      for (int corner = 0; corner < 3; ++corner) {
        const float* p = &operand.corners[k + 3 * static_cast<size_t>(corner)];
        model.indices.push_back(static_cast<int>(model.vertices.size()));
        model.vertices.push_back(morvex::BspVertex{{p[0], p[1], p[2]}, {0.0f, 0.0f, 1.0f}, {}});
      }
    }
  }
  // As the mesh conversion moves positions: in single precision.
  const float* m = operand.matrix;
  for (morvex::BspVertex& vertex : model.vertices) {
    const glm::vec3 p = vertex.position;
    vertex.position =
        glm::vec3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                  m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
  }
  return model;
}

void Fail(const char* what) {
  std::fprintf(stderr, "MeshBooleanFuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Input input = fuzz::Read(data, size);
  const morvex::BspModel a = Make(input.operands[0]);
  const morvex::BspModel b = Make(input.operands[1]);
  morvex::BspModel result;
  try {
    switch (input.operation) {
      case 0:
        result = morvex::BspUnion(a, b);
        break;
      case 1:
        result = morvex::BspSubtract(a, b);
        break;
      default:
        result = morvex::BspIntersect(a, b);
        break;
    }
  } catch (const morvex::BspError&) {
    return 0;  // refused or stopped at the bound, with a message
  }
  const size_t inputTriangles = (a.indices.size() + b.indices.size()) / 3;
  const size_t bound = morvex::MaxOutputTriangles(inputTriangles);
  if (result.indices.size() % 3 != 0 || result.indices.size() != result.vertices.size()) {
    Fail("the result is not three unshared vertices per triangle");
  }
  if (result.indices.size() / 3 > bound) {
    Fail("the result has more triangles than the documented bound");
  }
  for (size_t i = 0; i < result.indices.size(); ++i) {
    if (result.indices[i] != static_cast<int>(i)) {
      Fail("the result's indices are not 0, 1, 2, ...");
    }
  }
  for (const morvex::BspVertex& vertex : result.vertices) {
    for (int axis = 0; axis < 3; ++axis) {
      if (!(std::fabs(vertex.position[axis]) <= 2.0 * morvex::MaxCoordinate)) {
        Fail("the result has a position outside the accepted range");
      }
    }
  }
  return 0;
}
