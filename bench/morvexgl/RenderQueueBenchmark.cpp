// Per-item cost of the material-sorted render queue on the CPU side, with
// 50 materials (5 of them transparent) and items scattered around the camera.
// The bare std::sort of the same keys in the same run is the floor to compare with.
#include "RenderByMaterialQueue.h"
#include "RecordingRenderer.h"

#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/Material.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/SceneItemFactory.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using morvex::RenderByMaterialQueue;

class BenchItem : public morvex::PickableSceneItem {
public:
  explicit BenchItem(morvex::AbstractSceneItemFactory& factory) : PickableSceneItem(factory) {}
  void RenderPickable(double, morvex::IRenderer&, bool) override {}
};

// One scene per item count, kept for the whole run.
struct Scene {
  explicit Scene(size_t count)
  {
    camera = static_cast<morvex::Camera*>(cameraFactory.Create());
    camera->AddRef();
    camera->SetPosition(morvex::Vector3(0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 50; ++i) {
      auto* material = static_cast<morvex::Material*>(materialFactory.Create());
      material->AddRef();
      material->SetIsTransparent(i % 10 == 9);
      materials.push_back(material);
    }
    std::mt19937 random(1);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    for (size_t i = 0; i < count; ++i) {
      auto* item = static_cast<BenchItem*>(itemFactory.Create());
      item->AddRef();
      item->SetMaterial(i % 64 == 0 ? nullptr : materials[random() % materials.size()]);
      item->SetTransformPosition(morvex::Vector3(coordinate(random), coordinate(random), coordinate(random)));
      items.push_back(item);
    }
  }
  ~Scene()
  {
    for (auto* item : items) item->Release();
    for (auto* material : materials) material->Release();
    camera->Release();
  }

  morvex::SceneItemFactory<morvex::Camera> cameraFactory{morvex::SceneItemType::Camera, "{c}", "Camera", "", 0};
  morvex::SceneItemFactory<morvex::Material> materialFactory{morvex::SceneItemType::Material, "{m}", "Material", "", 0};
  morvex::SceneItemFactory<BenchItem> itemFactory{morvex::SceneItemType::Extension, "{i}", "Item", "", 2};
  morvex::Camera* camera = nullptr;
  std::vector<morvex::Material*> materials;
  std::vector<BenchItem*> items;
};

Scene& SceneOf(size_t count)
{
  static std::unique_ptr<Scene> scenes[2];
  auto& scene = scenes[count > 10000 ? 1 : 0];
  if (!scene) {
    scene = std::make_unique<Scene>(count);
  }
  morvex::CameraManager::GetInstance().SetActiveCamera(scene->camera);
  return *scene;
}

void PerItem(benchmark::State& state, size_t count)
{
  state.counters["per_item"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the queue does before drawing: each item's key, as Enqueue builds it, then the sort.
// Building a key reads the item's material and world matrix; with 100k items
// the items are not in cache here, unlike in a frame, where Enqueue follows
// the traversal's visit of the same item.
void BM_KeysAndRadixSort(benchmark::State& state)
{
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  const morvex::Vector3 eye = scene.camera->GetPosition();
  std::vector<RenderByMaterialQueue::Entry> entries, scratch;
  entries.reserve(scene.items.size());
  for (auto _ : state) {
    entries.clear();
    for (BenchItem* item : scene.items) {
      entries.push_back({RenderByMaterialQueue::MakeKey(item->GetMaterial(), item->GetSquaredDistanceFromPoint(eye)), item});
    }
    RenderByMaterialQueue::SortEntries(entries, scratch);
    benchmark::DoNotOptimize(entries.data());
  }
  PerItem(state, scene.items.size());
}

// The sort alone, on the same keys already built, copied in each time as the bare sort's are.
void BM_RadixSortOfTheKeys(benchmark::State& state)
{
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  const morvex::Vector3 eye = scene.camera->GetPosition();
  std::vector<RenderByMaterialQueue::Entry> built, entries, scratch;
  for (BenchItem* item : scene.items) {
    built.push_back({RenderByMaterialQueue::MakeKey(item->GetMaterial(), item->GetSquaredDistanceFromPoint(eye)), item});
  }
  for (auto _ : state) {
    entries = built;
    RenderByMaterialQueue::SortEntries(entries, scratch);
    benchmark::DoNotOptimize(entries.data());
  }
  PerItem(state, scene.items.size());
}

// The floor: the same keys, already built, through std::sort.
void BM_BareStdSortOfTheKeys(benchmark::State& state)
{
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  const morvex::Vector3 eye = scene.camera->GetPosition();
  std::vector<uint64_t> keys, sorted;
  for (BenchItem* item : scene.items) {
    keys.push_back(RenderByMaterialQueue::MakeKey(item->GetMaterial(), item->GetSquaredDistanceFromPoint(eye)));
  }
  for (auto _ : state) {
    sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
  PerItem(state, scene.items.size());
}

// A whole frame of the queue: attach every item, flush through a recording renderer.
void BM_AttachAndFlush(benchmark::State& state)
{
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  morvex::RecordingRenderer renderer;
  RenderByMaterialQueue queue;
  queue.SetRenderer(&renderer);
  queue.SetActive(true);
  for (auto _ : state) {
    for (BenchItem* item : scene.items) {
      queue.Enqueue(*item);
    }
    queue.Flush(0.0);
    state.PauseTiming();
    renderer.Reset();
    state.ResumeTiming();
  }
  PerItem(state, scene.items.size());
}

BENCHMARK(BM_KeysAndRadixSort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RadixSortOfTheKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStdSortOfTheKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttachAndFlush)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
