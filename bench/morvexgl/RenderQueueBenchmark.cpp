// Per-item cost of the material-sorted render queue on the CPU side, with
// 50 materials (5 of them transparent) and items scattered around the camera,
// attached from a loop that visits each item as the scene traversal does. The
// bare std::sort of the same keys in the same run is the floor to compare with.
#include "RenderByMaterialQueue.h"
#include "RecordingRenderer.h"

#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/Material.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/SceneItemFactory.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
  explicit Scene(size_t count) {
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
  ~Scene() {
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

Scene& SceneOf(size_t count) {
  static std::unique_ptr<Scene> scenes[2];
  auto& scene = scenes[count > 10000 ? 1 : 0];
  if (!scene) {
    scene = std::make_unique<Scene>(count);
  }
  morvex::CameraManager::GetInstance().SetActiveCamera(scene->camera);
  return *scene;
}

void PerItem(benchmark::State& state, size_t count) {
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Hands every attached item to a queue, as the renderer does, and records
// nothing else on the way in; drawing still goes through the recording.
class QueueingRenderer : public morvex::RecordingRenderer {
 public:
  explicit QueueingRenderer(morvex::RenderQueueBase& queue) : queue_(queue) {}
  void AttachToRenderStream(morvex::PickableSceneItem& item) override { queue_.Enqueue(item); }

 private:
  morvex::RenderQueueBase& queue_;
};

// Collects the entries the material queue's Enqueue would append, so that key
// building and sorting can be timed apart from drawing.
class KeyingQueue : public morvex::RenderQueueBase {
 public:
  void Enqueue(morvex::PickableSceneItem& item) override { entries.push_back(RenderByMaterialQueue::MakeEntry(item)); }
  std::vector<RenderByMaterialQueue::Entry> entries;
  std::vector<RenderByMaterialQueue::Entry> scratch;
};

// What the scene traversal does with each pickable item of a frame: its
// passes around the attach, the check that it is pickable, its children.
// This is what brings the item into cache just before its key is built.
void Traverse(Scene& scene, morvex::IRenderer& renderer) {
  for (BenchItem* item : scene.items) {
    morvex::SceneItem& visited = *item;
    visited.Render2Pre(0.0, renderer);
    if (dynamic_cast<morvex::PickableSceneItem*>(&visited)) {
      visited.RenderEnqueue(0.0, renderer);
    }
    if (visited.GetVisitChildren()) {
      benchmark::DoNotOptimize(visited.GetChildCount());
    }
    visited.Render2Post(0.0, renderer);
  }
}

// The traversal alone, attaching to a queue that keeps nothing: the cost a
// frame pays whatever the queue does, to subtract from the runs below.
void BM_TraversalAlone(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  morvex::RenderQueueBase nowhere;
  QueueingRenderer renderer(nowhere);
  for (auto _ : state) {
    Traverse(scene, renderer);
  }
  PerItem(state, scene.items.size());
}

// The traversal with each item's key built as it is attached, then the sort:
// everything the material queue does before it draws.
void BM_TraversalKeysAndSort(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  KeyingQueue queue;
  QueueingRenderer renderer(queue);
  queue.entries.reserve(scene.items.size());
  for (auto _ : state) {
    queue.entries.clear();
    Traverse(scene, renderer);
    RenderByMaterialQueue::SortEntries(queue.entries, queue.scratch);
    benchmark::DoNotOptimize(queue.entries.data());
  }
  PerItem(state, scene.items.size());
}

std::vector<uint64_t> KeysOf(Scene& scene) {
  std::vector<uint64_t> keys;
  for (BenchItem* item : scene.items) {
    keys.push_back(RenderByMaterialQueue::MakeEntry(*item).key);
  }
  return keys;
}

// The sort alone, on the same keys already built, copied in each time as the bare sort's are.
void BM_RadixSortOfTheKeys(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  std::vector<RenderByMaterialQueue::Entry> built, entries, scratch;
  for (BenchItem* item : scene.items) {
    built.push_back(RenderByMaterialQueue::MakeEntry(*item));
  }
  for (auto _ : state) {
    entries = built;
    RenderByMaterialQueue::SortEntries(entries, scratch);
    benchmark::DoNotOptimize(entries.data());
  }
  PerItem(state, scene.items.size());
}

// The floor: the same keys, already built, through std::sort.
void BM_BareStdSortOfTheKeys(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  const std::vector<uint64_t> keys = KeysOf(scene);
  std::vector<uint64_t> sorted;
  for (auto _ : state) {
    sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
  PerItem(state, scene.items.size());
}

// A whole frame of the queue: the traversal attaches every item, then the
// flush sorts and draws them through the recording renderer. The two halves
// are also reported on their own, per item.
void BM_FrameAttachAndFlush(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  RenderByMaterialQueue queue;
  QueueingRenderer renderer(queue);
  queue.SetRenderer(&renderer);
  queue.SetActive(true);
  Clock::duration attaching{}, flushing{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Traverse(scene, renderer);
    const Clock::time_point attached = Clock::now();
    queue.Flush(0.0);
    const Clock::time_point flushed = Clock::now();
    attaching += attached - start;
    flushing += flushed - attached;
    state.PauseTiming();
    renderer.Reset();
    state.ResumeTiming();
  }
  PerItem(state, scene.items.size());
  const double perItem = 1.0 / (static_cast<double>(state.iterations()) * static_cast<double>(scene.items.size()));
  state.counters["attach_ns"] = std::chrono::duration<double, std::nano>(attaching).count() * perItem;
  state.counters["flush_ns"] = std::chrono::duration<double, std::nano>(flushing).count() * perItem;
}

BENCHMARK(BM_TraversalAlone)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TraversalKeysAndSort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RadixSortOfTheKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStdSortOfTheKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAttachAndFlush)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
