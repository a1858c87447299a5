// Union, subtraction and intersection of two overlapping UV spheres of about
// 500, 2,000 and 8,000 triangles each, and the union of two disjoint ones.
// The "per_triangle" counter is the time per input triangle, so a cost that
// grows faster than the input shows as a rising counter. The floor is what
// no operation can avoid: converting both operands into polygons and both
// surfaces back out, with nothing cut. Last, one line per case gives its
// time over the floor of the same size and its growth exponent.

#include "BspBoolean.h"
#include "BspConversion.h"
#include "support/TestSolids.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using morvex::BspModel;

// segments * (segments - 2) triangles with rings = segments / 2.
constexpr int SegmentsFor500 = 24;
constexpr int SegmentsFor2000 = 46;
constexpr int SegmentsFor8000 = 90;

BspModel Sphere(int segments, const glm::vec3& centre) {
  return morvex::test::MakeUvSphere(centre, 1.0f, segments, segments / 2);
}

void Report(benchmark::State& state, const BspModel& a, const BspModel& b, size_t outputTriangles) {
  const double inputTriangles = static_cast<double>(a.indices.size() + b.indices.size()) / 3.0;
  state.counters["input_triangles"] = inputTriangles;
  state.counters["output_triangles"] = static_cast<double>(outputTriangles);
  state.counters["per_triangle"] =
      benchmark::Counter(inputTriangles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
  Report(state, a, b, outputTriangles);
}

const glm::vec3 Overlapping(0.7f, 0.35f, 0.2f);
const glm::vec3 Disjoint(3.0f, 0.0f, 0.0f);

void BM_Floor(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  const BspModel a = Sphere(segments, glm::vec3(0.0f));
  const BspModel b = Sphere(segments, Disjoint);
  size_t outputTriangles = 0;
  for (auto _ : state) {
    const std::vector<morvex::BspPolygon> polygonsA = morvex::ModelToPolygons(a);
    const std::vector<morvex::BspPolygon> polygonsB = morvex::ModelToPolygons(b);
    const BspModel result = morvex::PolygonsToModel({&polygonsA, &polygonsB});
    outputTriangles = result.indices.size() / 3;
    benchmark::DoNotOptimize(result.vertices.data());
  }
  Report(state, a, b, outputTriangles);
}

void BM_UnionDisjoint(benchmark::State& state) { Run<morvex::BspUnion>(state, Disjoint); }
void BM_Union(benchmark::State& state) { Run<morvex::BspUnion>(state, Overlapping); }
void BM_Subtract(benchmark::State& state) { Run<morvex::BspSubtract>(state, Overlapping); }
void BM_Intersect(benchmark::State& state) { Run<morvex::BspIntersect>(state, Overlapping); }

#define MESHBOOLEAN_SIZES Arg(SegmentsFor500)->Arg(SegmentsFor2000)->Arg(SegmentsFor8000)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Floor)->MESHBOOLEAN_SIZES;
BENCHMARK(BM_UnionDisjoint)->MESHBOOLEAN_SIZES;
BENCHMARK(BM_Union)->MESHBOOLEAN_SIZES;
BENCHMARK(BM_Subtract)->MESHBOOLEAN_SIZES;
BENCHMARK(BM_Intersect)->MESHBOOLEAN_SIZES;

// Keeps the CPU time per iteration of every case (the median when the
// runs are repeated) besides printing as usual.
class Recorder : public benchmark::ConsoleReporter {
 public:
  struct Case {
    double seconds = 0.0;
    double inputTriangles = 0.0;
  };
  std::map<std::string, std::map<int, Case>> cases;  // by name, then segments

  Recorder() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) {
        continue;
      }
      const std::string name = run.run_name.function_name;
      const int segments = std::stoi(run.run_name.args);
      if (run.run_type == Run::RT_Iteration && cases[name].count(segments) && cases[name][segments].seconds > 0.0) {
        continue;  // a median of the repetitions follows or has been kept
      }
      const auto input = run.counters.find("input_triangles");
      cases[name][segments] = Case{run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
                                   input == run.counters.end() ? 0.0 : static_cast<double>(input->second)};
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  // The first case run would otherwise pay alone for the heap's growth to
  // the working size, which the floor, run first, cannot afford to pay.
  benchmark::DoNotOptimize(
      morvex::BspUnion(Sphere(SegmentsFor8000, glm::vec3(0.0f)), Sphere(SegmentsFor8000, Overlapping)).indices.data());
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  const auto floor = recorder.cases.find("BM_Floor");
  for (const auto& [name, sizes] : recorder.cases) {
    if (name == "BM_Floor") {
      continue;
    }
    const Recorder::Case* previous = nullptr;
    for (const auto& [segments, run] : sizes) {
      double ratio = std::nan("");
      if (floor != recorder.cases.end() && floor->second.count(segments)) {
        ratio = run.seconds / floor->second.at(segments).seconds;
      }
      std::printf("ratio %s/%d: %.0f input triangles, %.3f us per triangle, %.2fx the floor", name.c_str(), segments,
                  run.inputTriangles, 1e6 * run.seconds / run.inputTriangles, ratio);
      if (previous) {
        std::printf(", growth n^%.2f", std::log(run.seconds / previous->seconds) /
                                           std::log(run.inputTriangles / previous->inputTriangles));
      }
      std::printf("\n");
      previous = &run;
    }
  }
  return 0;
}
