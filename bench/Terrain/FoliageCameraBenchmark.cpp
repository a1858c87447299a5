// The terrain foliage's fill per billboard, beside a bare loop that makes
// and sets up the same billboards on the same ground; and the terrain
// camera's viewpoint update beside the first-person camera's plus the one
// height query it adds.
#include <FloorRatio.h>

#include <Landscape/Terrain.h>
#include <Landscape/TerrainCamera.h>
#include <Landscape/TerrainFoliage.h>

#include <morvex/Billboard.h>
#include <morvex/BoundedObject.h>
#include <morvex/FirstPersonCamera.h>
#include <morvex/Mesh.h>
#include <morvex/NullRenderer.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using morvex::Vector3;

constexpr int Size = 129;

struct Ground {
  Ground()
      : factory(morvex::SceneItemType::Extension, "{6ad841aa-026d-403e-8d24-180e6333a120}", "Terrain", "Terrain",
                morvex::AbstractSceneItemFactory::IsPickableSceneItem) {
    std::vector<std::vector<float>> rows(Size, std::vector<float>(Size));
    for (int r = 0; r < Size; ++r)
      for (int c = 0; c < Size; ++c) rows[r][c] = 0.5f + 0.25f * std::sin(0.1f * c) * std::cos(0.13f * r);
    terrain = static_cast<morvex::Terrain*>(factory.Create());
    terrain->AddRef();
    terrain->SetWidth(Size);
    terrain->SetHeight(Size);
    terrain->SetBlockScale(1.0f);
    terrain->SetHeightScale(10.0f);
    terrain->Load(rows);
    terrain->GetMesh();
  }
  ~Ground() { terrain->Release(); }
  morvex::SceneItemFactory<morvex::Terrain> factory;
  morvex::Terrain* terrain;
};

Ground& TheGround() {
  static Ground ground;
  return ground;
}

void BM_RandomFill(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  morvex::SceneItemFactory<morvex::TerrainFoliage> factory(
      morvex::SceneItemType::Extension, "{1E924DA1-BF31-44EC-874F-568B7D6D1C4B}", "TerrainFoliage", "Terrain", 0);
  morvex::RCPtr<morvex::TerrainFoliage> foliage(static_cast<morvex::TerrainFoliage*>(factory.Create()));
  foliage->SetTerrain(TheGround().terrain);
  foliage->SetBillboardCount(count);
  for (auto _ : state) foliage->RandomFill();
}

// The same billboards made and set up by hand, released by the next round.
void BM_BareBillboards(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  morvex::Terrain& terrain = *TheGround().terrain;
  const morvex::BoundingBox& box = terrain.GetBoundedObjectInWorld()->GetBoundingBox();
  const Vector3 min = box.GetMin(), max = box.GetMax();
  std::vector<morvex::Billboard*> made;
  made.reserve(count);
  for (auto _ : state) {
    for (morvex::Billboard* billboard : made) billboard->Release();
    made.clear();
    std::mt19937 generator(std::random_device{}());
    const auto uniform = [&generator] { return static_cast<float>(generator()) * 2.3283064365386963e-10f; };
    for (int i = 0; i < count; ++i) {
      const float x = uniform() * (max.x - min.x) + min.x;
      const float z = uniform() * (max.z - min.z) + min.z;
      const float h = uniform() * 5.0f + 5.0f;
      const float ground = terrain.GetHeightAt(Vector3(x, 0.0f, z));
      auto* billboard =
          static_cast<morvex::Billboard*>(morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Billboard));
      billboard->AddRef();
      billboard->GetMesh()->SetIsSerializable(false);
      billboard->SetTransformPosition(Vector3(x, ground + h * 0.5f, z));
      billboard->SetHeight(h);
      billboard->SetWidth(h);
      billboard->SetMinUV({0.0f, 0.0f});
      billboard->SetMaxUV({1.0f, 1.0f});
      billboard->SetMaterial(nullptr);
      made.push_back(billboard);
    }
  }
  for (morvex::Billboard* billboard : made) billboard->Release();
}

template <class Camera>
Camera* MakeCamera(morvex::AbstractSceneItemFactory& factory) {
  auto* camera = static_cast<Camera*>(factory.Create());
  camera->AddRef();
  camera->SetPosition({3.0f, 20.0f, 4.0f});
  camera->SetLookAt({10.0f, 18.0f, 4.0f});
  return camera;
}

void BM_TerrainCameraUpdate(benchmark::State& state) {
  morvex::SceneItemFactory<morvex::TerrainCamera> factory(
      morvex::SceneItemType::Extension, "{fdc067f1-bdd3-41fe-8b1a-171ffed742ee}", "TerrainCamera", "Terrain", 3);
  auto* camera = MakeCamera<morvex::TerrainCamera>(factory);
  camera->SetTerrain(TheGround().terrain);
  morvex::NullRenderer renderer;
  double time = 0.0;
  for (auto _ : state) {
    camera->UpdateViewpoint(time, renderer);
    time += 16.0;
  }
  camera->Release();
}

// The base's update and one height query under the camera: the least the
// terrain camera can do.
void BM_FirstPersonUpdatePlusHeight(benchmark::State& state) {
  morvex::SceneItemFactory<morvex::FirstPersonCamera> factory(morvex::SceneItemType::FirstPersonCamera, "fps",
                                                              "FirstPersonCamera", "Test", 1);
  auto* camera = MakeCamera<morvex::FirstPersonCamera>(factory);
  morvex::Terrain& terrain = *TheGround().terrain;
  morvex::NullRenderer renderer;
  double time = 0.0;
  for (auto _ : state) {
    camera->UpdateViewpoint(time, renderer);
    benchmark::DoNotOptimize(terrain.GetHeightAt(camera->GetPosition()));
    time += 16.0;
  }
  camera->Release();
}

BENCHMARK(BM_RandomFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBillboards)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainCameraUpdate);
BENCHMARK(BM_FirstPersonUpdatePlusHeight);

void PrintRatios(const floorratio::Results& results) {
  for (const char* count : {"1000", "10000"}) {
    const double fill = results.Get(std::string("BM_RandomFill/") + count);
    const double bare = results.Get(std::string("BM_BareBillboards/") + count);
    floorratio::PrintRatio(std::string("RandomFill of ") + count + " billboards", fill, "ns",
                           {{"bare billboards", bare}});
  }
  floorratio::PrintRatio("TerrainCamera::UpdateViewpoint", results.Get("BM_TerrainCameraUpdate"), "ns",
                         {{"first-person update + GetHeightAt", results.Get("BM_FirstPersonUpdatePlusHeight")}});
}

}  // namespace

int main(int argc, char** argv) { return floorratio::RunAndPrintRatios(argc, argv, PrintRatios); }
