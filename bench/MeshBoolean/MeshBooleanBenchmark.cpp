// Union, subtraction and intersection of two overlapping UV spheres of about
// 500, 2,000 and 8,000 triangles each. The "per_triangle" counter is the time
// per input triangle, so a cost that grows faster than the input shows as a
// rising counter. The floor in the same run is the union of two disjoint
// spheres of the same size: the same trees built and walked, nothing cut.

#include "BspBoolean.h"
#include "support/TestSolids.h"

#include <benchmark/benchmark.h>

namespace {

using morvex::BspModel;

// segments * (segments - 2) triangles with rings = segments / 2.
constexpr int SegmentsFor500 = 24;
constexpr int SegmentsFor2000 = 46;
constexpr int SegmentsFor8000 = 90;

BspModel Sphere(int segments, const glm::vec3& centre) {
  return morvex::test::MakeUvSphere(centre, 1.0f, segments, segments / 2);
}

template <BspModel (*Operation)(const BspModel&, const BspModel&)>
void Run(benchmark::State& state, const glm::vec3& offset) {
  const int segments = static_cast<int>(state.range(0));
  const BspModel a = Sphere(segments, glm::vec3(0.0f));
  const BspModel b = Sphere(segments, offset);
  size_t outputTriangles = 0;
  for (auto _ : state) {
    const BspModel result = Operation(a, b);
    outputTriangles = result.indices.size() / 3;
    benchmark::DoNotOptimize(result.vertices.data());
  }
  const double inputTriangles = static_cast<double>(a.indices.size() + b.indices.size()) / 3.0;
  state.counters["input_triangles"] = inputTriangles;
  state.counters["output_triangles"] = static_cast<double>(outputTriangles);
  state.counters["per_triangle"] =
      benchmark::Counter(inputTriangles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const glm::vec3 Overlapping(0.7f, 0.35f, 0.2f);
const glm::vec3 Disjoint(3.0f, 0.0f, 0.0f);

void BM_Union(benchmark::State& state) { Run<morvex::BspUnion>(state, Overlapping); }
void BM_Subtract(benchmark::State& state) { Run<morvex::BspSubtract>(state, Overlapping); }
void BM_Intersect(benchmark::State& state) { Run<morvex::BspIntersect>(state, Overlapping); }
void BM_UnionDisjointFloor(benchmark::State& state) { Run<morvex::BspUnion>(state, Disjoint); }

#define MESHBOOLEAN_SIZES Arg(SegmentsFor500)->Arg(SegmentsFor2000)->Arg(SegmentsFor8000)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_UnionDisjointFloor)->MESHBOOLEAN_SIZES;
BENCHMARK(BM_Union)->MESHBOOLEAN_SIZES;
BENCHMARK(BM_Subtract)->MESHBOOLEAN_SIZES;
BENCHMARK(BM_Intersect)->MESHBOOLEAN_SIZES;

}  // namespace
