// Mesh building of the Geometry primitives, reported per vertex. The floor
// attaches the same count of ready-made vertices and faces to a mesh and
// compiles it, which any generator pays; the difference is the generation.
#include <Geometry/GeometryModule.h>
#include <Geometry/Sphere.h>
#include <Geometry/Torus.h>

#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>
#include <morvex/RCObject.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/Vertex.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

morvex::AbstractSceneItemFactory& Factory(const std::string& clsid) {
  static morvex::SceneItemPlugin* plugin = [] {
    morvex::SceneItemPlugin* p = GetPlugin();
    p->Initialise();
    return p;
  }();
  return *plugin->GetSceneItemFactory(clsid);
}

void ReportPerVertex(benchmark::State& state, int vertices) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * vertices);
  state.counters["time_per_vertex"] =
      benchmark::Counter(vertices, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Each iteration builds a fresh mesh: the registry is emptied first, so the
// name lookup finds nothing to share.
template <class Item, class SetSegments>
void BuildMesh(benchmark::State& state, const char* clsid, SetSegments setSegments) {
  const int segments = static_cast<int>(state.range(0));
  morvex::RCPtr<morvex::SceneItem> held(Factory(clsid).Create());
  auto& item = static_cast<Item&>(*held);
  int vertices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    morvex::MeshManager::GetInstance().ResetForTests();
    setSegments(item, segments);
    state.ResumeTiming();
    morvex::Mesh* mesh = item.GetMesh();
    benchmark::DoNotOptimize(mesh);
    vertices = mesh->GetVertexCount();
  }
  morvex::MeshManager::GetInstance().ResetForTests();
  ReportPerVertex(state, vertices);
}

void BM_SphereBuild(benchmark::State& state) {
  BuildMesh<Geometry::Sphere>(state, "{832c4567-b5b9-458d-8cd2-459e9d19b508}", [](Geometry::Sphere& s, int n) {
    s.SetSlices(n);
    s.SetStacks(n);
  });
}

void BM_TorusBuild(benchmark::State& state) {
  BuildMesh<Geometry::Torus>(state, "{9DE338EE-AEA6-4869-B9BA-E2C4951CEF19}", [](Geometry::Torus& t, int n) {
    t.SetNumMajor(n);
    t.SetNumMinor(n);
  });
}

// The same number of quads as a sphere of n by n, from one ready vertex.
void BM_MeshFillFloor(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  const int quads = segments * segments;
  const morvex::Vertex vertex(morvex::VTX_XYZ_NORM_UVW, morvex::Vector3(1.0f, 0.0f, 0.0f),
                              morvex::Vector3(1.0f, 0.0f, 0.0f), morvex::Vector3(0.0f),
                              morvex::Vector3(0.5f, 0.5f, 0.0f));
  for (auto _ : state) {
    auto mesh = std::make_unique<morvex::Mesh>();
    for (int q = 0; q < quads; ++q) {
      const unsigned b = 4u * static_cast<unsigned>(q);
      for (int k = 0; k < 4; ++k) mesh->Attach(vertex);
      mesh->Attach(morvex::Face(b, b + 1, b + 2));
      mesh->Attach(morvex::Face(b + 1, b + 3, b + 2));
    }
    mesh->Compile(false, true);
    benchmark::DoNotOptimize(mesh->GetVertexCount());
    // Freeing is left out of the timing, as the builds free theirs while paused.
    state.PauseTiming();
    mesh.reset();
    state.ResumeTiming();
  }
  ReportPerVertex(state, 4 * quads);
}

}  // namespace

BENCHMARK(BM_MeshFillFloor)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereBuild)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TorusBuild)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
