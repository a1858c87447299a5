// Mesh building of the Geometry primitives, reported per vertex. Each build
// has its own floor: the very vertices and faces that build makes, made
// beforehand, attached to a new mesh and compiled as the build compiles,
// which is part of what the build does for the same vertex count; the
// difference is the generation.
#include <FloorRatio.h>

#include <morvex/PluginEntry.h>
#include <Geometry/Sphere.h>
#include <Geometry/Torus.h>

#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>
#include <morvex/RCObject.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/Vertex.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

void SetSphereSegments(Geometry::Sphere& sphere, int n) {
  sphere.SetSlices(n);
  sphere.SetStacks(n);
}

void SetTorusSegments(Geometry::Torus& torus, int n) {
  torus.SetNumMajor(n);
  torus.SetNumMinor(n);
}

const char* const SphereClsid = "{832c4567-b5b9-458d-8cd2-459e9d19b508}";
const char* const TorusClsid = "{9DE338EE-AEA6-4869-B9BA-E2C4951CEF19}";

// Each iteration builds a fresh mesh: the registry is emptied first, so the
// name lookup finds nothing to share.
template <class Item>
void BuildMesh(benchmark::State& state, const char* clsid, void (*setSegments)(Item&, int)) {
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

void BM_SphereBuild(benchmark::State& state) { BuildMesh<Geometry::Sphere>(state, SphereClsid, SetSphereSegments); }
void BM_TorusBuild(benchmark::State& state) { BuildMesh<Geometry::Torus>(state, TorusClsid, SetTorusSegments); }

// The vertices and faces one build makes, read back from its mesh and made
// again as the build makes them.
struct BuiltContent {
  std::vector<morvex::Vertex> vertices;
  std::vector<morvex::Face> faces;
};

template <class Item>
BuiltContent ContentOf(const char* clsid, void (*setSegments)(Item&, int), int segments) {
  morvex::RCPtr<morvex::SceneItem> held(Factory(clsid).Create());
  auto& item = static_cast<Item&>(*held);
  morvex::MeshManager::GetInstance().ResetForTests();
  setSegments(item, segments);
  const morvex::Mesh& mesh = *item.GetMesh();
  BuiltContent content;
  morvex::VertexIterator vertices = mesh.GetVertexIterator();
  for (int i = 0; i < vertices.Count(); ++i) {
    const morvex::Vertex v = vertices.AtIndex(i);
    content.vertices.emplace_back(morvex::VTX_XYZ_NORM_UVW, v.Position(), v.Normal(), morvex::Vector3(0.0f),
                                  morvex::Vector3(v.UVW().x, v.UVW().y, 0.0f));
  }
  morvex::FaceIterator faces = mesh.GetFaceIterator();
  for (int i = 0; i < faces.Count(); ++i) content.faces.push_back(faces.AtIndex(i));
  held = nullptr;
  morvex::MeshManager::GetInstance().ResetForTests();
  return content;
}

// Floor: the same vertices and faces attached to a new mesh in the build's
// order (four vertices, then the quad's two faces) and compiled as the build
// compiles; freeing is left out of the timing, as the builds free theirs
// while paused.
template <class Item>
void FillFloor(benchmark::State& state, const char* clsid, void (*setSegments)(Item&, int)) {
  const BuiltContent content = ContentOf(clsid, setSegments, static_cast<int>(state.range(0)));
  const bool rendererBuffers = morvex::SDK::GetInstance().GetSceneSettings().useRendererBuffers;
  const size_t quads = content.vertices.size() / 4;
  for (auto _ : state) {
    auto mesh = std::make_unique<morvex::Mesh>();
    for (size_t q = 0; q < quads; ++q) {
      for (size_t k = 0; k < 4; ++k) mesh->Attach(content.vertices[4 * q + k]);
      mesh->Attach(content.faces[2 * q]);
      mesh->Attach(content.faces[2 * q + 1]);
    }
    mesh->Compile(false, rendererBuffers);
    benchmark::DoNotOptimize(mesh->GetVertexCount());
    state.PauseTiming();
    mesh.reset();
    state.ResumeTiming();
  }
  ReportPerVertex(state, static_cast<int>(content.vertices.size()));
}

void BM_SphereFillFloor(benchmark::State& state) { FillFloor<Geometry::Sphere>(state, SphereClsid, SetSphereSegments); }
void BM_TorusFillFloor(benchmark::State& state) { FillFloor<Geometry::Torus>(state, TorusClsid, SetTorusSegments); }

void PrintRatios(const floorratio::Results& results) {
  for (const char* shape : {"Sphere", "Torus"}) {
    for (const char* segments : {"16", "64", "256"}) {
      const std::string at = std::string("/") + segments;
      floorratio::PrintRatio(std::string(shape) + " build" + at,
                             results.Get("BM_" + std::string(shape) + "Build" + at, "time_per_vertex") * 1e9,
                             "ns/vertex",
                             {{"filling and compiling its own mesh",
                               results.Get("BM_" + std::string(shape) + "FillFloor" + at, "time_per_vertex") * 1e9}});
    }
  }
}

}  // namespace

BENCHMARK(BM_SphereFillFloor)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereBuild)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TorusFillFloor)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TorusBuild)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return floorratio::RunAndPrintRatios(argc, argv, PrintRatios); }
