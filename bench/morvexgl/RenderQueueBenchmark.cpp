// Per-item cost of the material-sorted render queue on the CPU side, with
// 50 materials (5 of them transparent) and items scattered around the camera,
// attached from a loop that visits each item as the scene traversal does.
// Each step of a frame is timed on its own and beside a floor in the same run:
// key building (on items as warm as the traversal leaves them) beside reading
// the fields a key needs, the sort beside std::sort of the same entries and a
// whole-key radix sort timed without copying its input in, the flush beside
// the same draws in memory order, through a recording renderer whose storage
// does not grow with the frame, one that only counts, and one that keeps
// every record. How the flush grows from 10k to 100k items depends on the
// heap's pages (see the README): the benchmark says which it ran with.
#include "RecordingRenderer.h"
#include "RenderByMaterialQueue.h"
#include "RenderKeyList.h"

#include <FloorRatio.h>

#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/Material.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/SceneItemFactory.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using morvex::RenderByMaterialQueue;
using Entry = RenderByMaterialQueue::Entry;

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
// nothing else on the way in; drawing still goes through the recording, each
// call recorded as in the tests, but into lists of at most RecordLimit
// records, emptied when full: a frame's records would otherwise grow to
// about 16 MB at 100k items (a name per call, a matrix per item), and
// writing them would cost more per item at 100k than at 10k whatever the
// queue does.
class QueueingRenderer : public morvex::RecordingRenderer {
 public:
  static constexpr size_t RecordLimit = 1024;
  explicit QueueingRenderer(morvex::RenderQueueBase& queue, size_t recordLimit = RecordLimit) : queue_(queue) {
    SetRecordLimit(recordLimit);
  }
  void AttachToRenderStream(morvex::PickableSceneItem& item) override { queue_.Enqueue(item); }

 private:
  morvex::RenderQueueBase& queue_;
};

// The same, keeping every record of the frame, as tests do.
class FullRecordingRenderer : public QueueingRenderer {
 public:
  explicit FullRecordingRenderer(morvex::RenderQueueBase& queue) : QueueingRenderer(queue, 0) {}
};

// The same, but the calls a flush makes for every item are only counted, not
// recorded: what the queue itself costs, without the recording's work.
class CountingRenderer : public QueueingRenderer {
 public:
  using QueueingRenderer::QueueingRenderer;
  void PushMatrix() override { ++calls_; }
  void PopMatrix() override { ++calls_; }
  void MultiplyMatrix(const morvex::Matrix4&) override { ++calls_; }
  void PushMaterial(const morvex::Material&) override { ++calls_; }
  void PopMaterial(const morvex::Material&) override { ++calls_; }
  void IncrementRenderedObjectCount() override { ++calls_; }

 private:
  long calls_ = 0;
};

// What the scene traversal does with a pickable item of a frame: its passes
// around the attach, the check that it is pickable, its children.
inline void TraverseOne(morvex::SceneItem& visited, morvex::IRenderer& renderer) {
  visited.Render2Pre(0.0, renderer);
  if (dynamic_cast<morvex::PickableSceneItem*>(&visited)) {
    visited.RenderEnqueue(0.0, renderer);
  }
  if (visited.GetVisitChildren()) {
    benchmark::DoNotOptimize(visited.GetChildCount());
  }
  visited.Render2Post(0.0, renderer);
}

void Traverse(Scene& scene, morvex::IRenderer& renderer) {
  for (BenchItem* item : scene.items) TraverseOne(*item, renderer);
}

// The traversal alone, attaching to a queue that keeps nothing: the cost a
// frame pays whatever the queue does.
void BM_Traversal(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  morvex::RenderQueueBase nowhere;
  QueueingRenderer renderer(nowhere);
  for (auto _ : state) {
    Traverse(scene, renderer);
  }
  PerItem(state, scene.items.size());
}

// The entries of a frame in attach order, as plain input for the floors.
std::vector<Entry> EntriesOf(const Scene& scene) {
  std::vector<Entry> entries;
  for (BenchItem* item : scene.items) entries.push_back(RenderByMaterialQueue::MakeEntry(*item));
  return entries;
}

// In a frame a key is built by Enqueue, called from the item's attach, right
// after the traversal has read the item: the item is in the cache. The key
// benchmarks keep that: the traversal's calls run untimed on a chunk of
// items small enough to stay in the second-level cache, then the timed work
// runs on the same chunk; the clock is read twice per chunk (about 0.4 ns
// per item). Without this the keys would be built on items the traversal of
// the whole scene has long pushed out of the cache, which no frame does.
constexpr size_t WarmChunk = 128;
using Clock = std::chrono::steady_clock;

template <class PerItemWork>
double TimedOnWarmItems(Scene& scene, PerItemWork&& work) {
  static morvex::RenderQueueBase nowhere;
  static QueueingRenderer renderer(nowhere);
  Clock::duration elapsed{};
  const size_t count = scene.items.size();
  for (size_t first = 0; first < count; first += WarmChunk) {
    const size_t last = std::min(count, first + WarmChunk);
    for (size_t i = first; i < last; ++i) TraverseOne(*scene.items[i], renderer);
    const Clock::time_point start = Clock::now();
    for (size_t i = first; i < last; ++i) work(*scene.items[i]);
    elapsed += Clock::now() - start;
  }
  return std::chrono::duration<double>(elapsed).count();
}

// What Enqueue does for every item of a frame: its key, added to the list.
double BuildKeys(Scene& scene, morvex::RenderKeyList& list) {
  const Clock::time_point start = Clock::now();
  list.Clear();
  const double cleared = std::chrono::duration<double>(Clock::now() - start).count();
  return cleared + TimedOnWarmItems(scene, [&](BenchItem& item) {
           const Entry entry = RenderByMaterialQueue::MakeEntry(item);
           list.Add(entry.key, entry.item);
         });
}

// The keys of every item as Enqueue builds and adds them.
void BM_Keys(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  morvex::RenderKeyList list;
  for (auto _ : state) {
    state.SetIterationTime(BuildKeys(scene, list));
    benchmark::DoNotOptimize(list.Size());
  }
  PerItem(state, scene.items.size());
}

// The floor of key building: the fields a key is made of (the material's id
// and transparency, the item's position), read from where the item keeps
// them for its key and stored, with no key made of them.
void BM_KeyFieldsFloor(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  std::vector<Entry> entries(scene.items.size());
  for (auto _ : state) {
    Entry* out = entries.data();
    state.SetIterationTime(TimedOnWarmItems(scene, [&](BenchItem& item) {
      const morvex::PickableSceneItem::RenderKeyFields& fields = item.GetRenderKeyFields();
      uint32_t bits;
      std::memcpy(&bits, &fields.worldPosition.z, sizeof bits);
      const uint64_t upper = fields.material;
      *out++ = Entry{(upper << 32) | bits, &item};
    }));
    benchmark::DoNotOptimize(entries.data());
  }
  PerItem(state, scene.items.size());
}

// The queue's sort of the keys of a frame; adding them is not timed.
void BM_Sort(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  morvex::RenderKeyList list;
  for (auto _ : state) {
    state.PauseTiming();
    BuildKeys(scene, list);
    state.ResumeTiming();
    list.Sort();
    benchmark::DoNotOptimize(list.Sorted().data());
  }
  PerItem(state, scene.items.size());
}

// Floor: std::sort of the same 16-byte entries by key.
void BM_StdSortFloor(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  const std::vector<Entry> built = EntriesOf(scene);
  std::vector<Entry> entries;
  for (auto _ : state) {
    state.PauseTiming();
    entries = built;
    state.ResumeTiming();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    benchmark::DoNotOptimize(entries.data());
  }
  PerItem(state, scene.items.size());
}

// A least-significant-digit radix sort of the entries on the whole key:
// 11-bit digits aligned to the halves of the key, one histogram pass, and no
// pass for a digit that is the same in every key.
void WholeKeyRadixSort(std::vector<Entry>& entries, std::vector<Entry>& scratch) {
  constexpr int DigitCount = 6;
  constexpr int DigitShift[DigitCount] = {0, 11, 22, 32, 43, 54};
  constexpr int DigitBits[DigitCount] = {11, 11, 10, 11, 11, 10};
  const auto digit = [&](uint64_t key, int d) {
    return static_cast<uint32_t>(key >> DigitShift[d]) & ((1u << DigitBits[d]) - 1);
  };
  const size_t n = entries.size();
  static uint32_t histograms[DigitCount][1u << 11];
  std::memset(histograms, 0, sizeof histograms);
  for (const Entry& entry : entries) {
    for (int d = 0; d < DigitCount; ++d) ++histograms[d][digit(entry.key, d)];
  }
  scratch.resize(n);
  Entry* from = entries.data();
  Entry* to = scratch.data();
  for (int d = 0; d < DigitCount; ++d) {
    uint32_t* histogram = histograms[d];
    if (histogram[digit(from[0].key, d)] == n) continue;
    uint32_t offset = 0;
    for (uint32_t b = 0; b < (1u << DigitBits[d]); ++b) {
      const uint32_t count = histogram[b];
      histogram[b] = offset;
      offset += count;
    }
    for (size_t i = 0; i < n; ++i) to[histogram[digit(from[i].key, d)]++] = from[i];
    std::swap(from, to);
  }
  if (from != entries.data()) entries.swap(scratch);
}

// Floor: the whole-key radix sort of the same entries, copying them in not timed.
void BM_WholeKeyRadixFloor(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  const std::vector<Entry> built = EntriesOf(scene);
  std::vector<Entry> entries, scratch;
  for (auto _ : state) {
    state.PauseTiming();
    entries = built;
    state.ResumeTiming();
    WholeKeyRadixSort(entries, scratch);
    benchmark::DoNotOptimize(entries.data());
  }
  PerItem(state, scene.items.size());
}

// Key building and the sort together, as one: what the queue does for a
// frame's items before it draws, apart from the traversal that attaches them.
void BM_KeysAndSort(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  morvex::RenderKeyList list;
  for (auto _ : state) {
    const double keys = BuildKeys(scene, list);
    const Clock::time_point start = Clock::now();
    list.Sort();
    benchmark::DoNotOptimize(list.Sorted().data());
    state.SetIterationTime(keys + std::chrono::duration<double>(Clock::now() - start).count());
  }
  PerItem(state, scene.items.size());
}

// The traversal attaching every item to the material queue; the flush that
// empties the queue again is not timed.
void BM_Attach(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  RenderByMaterialQueue queue;
  QueueingRenderer renderer(queue);
  queue.SetRenderer(&renderer);
  queue.SetActive(true);
  for (auto _ : state) {
    Traverse(scene, renderer);
    state.PauseTiming();
    queue.Flush(0.0);
    renderer.Reset();
    state.ResumeTiming();
  }
  PerItem(state, scene.items.size());
}

// The flush alone: sorting and drawing the items the (untimed) traversal attached.
template <class Renderer>
void Flush(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  RenderByMaterialQueue queue;
  Renderer renderer(queue);
  queue.SetRenderer(&renderer);
  queue.SetActive(true);
  for (auto _ : state) {
    state.PauseTiming();
    renderer.Reset();
    Traverse(scene, renderer);
    state.ResumeTiming();
    queue.Flush(0.0);
  }
  PerItem(state, scene.items.size());
}

// What a flush does for each item, in the order the items lie in memory and
// without sorting or material switches: the draws any queue must issue.
void DrawInMemoryOrder(Scene& scene, morvex::IRenderer& renderer) {
  renderer.PushMatrix();
  for (BenchItem* item : scene.items) {
    item->SetApplyMaterial(false);
    item->Render(0.0, renderer);
    item->RenderPost(0.0, renderer);
    item->SetApplyMaterial(true);
    if (!item->GetIsOccluded()) renderer.IncrementRenderedObjectCount();
  }
  renderer.PopMatrix();
}

// Floor of the flush.
template <class Renderer>
void DrawInMemoryOrderFloor(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  morvex::RenderQueueBase nowhere;
  Renderer renderer(nowhere);
  for (auto _ : state) {
    state.PauseTiming();
    renderer.Reset();
    Traverse(scene, renderer);
    state.ResumeTiming();
    DrawInMemoryOrder(scene, renderer);
  }
  PerItem(state, scene.items.size());
}

void BM_Flush(benchmark::State& state) { Flush<QueueingRenderer>(state); }
void BM_DrawInMemoryOrderFloor(benchmark::State& state) { DrawInMemoryOrderFloor<QueueingRenderer>(state); }
void BM_FlushCounting(benchmark::State& state) { Flush<CountingRenderer>(state); }
void BM_DrawInMemoryOrderCountingFloor(benchmark::State& state) { DrawInMemoryOrderFloor<CountingRenderer>(state); }
void BM_FlushFullRecording(benchmark::State& state) { Flush<FullRecordingRenderer>(state); }
void BM_DrawInMemoryOrderFullRecordingFloor(benchmark::State& state) {
  DrawInMemoryOrderFloor<FullRecordingRenderer>(state);
}

// A whole frame of the queue: the traversal attaches every item, then the
// flush sorts and draws them through the recording renderer.
void BM_Frame(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  RenderByMaterialQueue queue;
  QueueingRenderer renderer(queue);
  queue.SetRenderer(&renderer);
  queue.SetActive(true);
  for (auto _ : state) {
    Traverse(scene, renderer);
    queue.Flush(0.0);
    state.PauseTiming();
    renderer.Reset();
    state.ResumeTiming();
  }
  PerItem(state, scene.items.size());
}

// Floor of the frame: the traversal, then the draws in memory order.
void BM_FrameFloor(benchmark::State& state) {
  Scene& scene = SceneOf(static_cast<size_t>(state.range(0)));
  morvex::RenderQueueBase nowhere;
  QueueingRenderer renderer(nowhere);
  for (auto _ : state) {
    Traverse(scene, renderer);
    DrawInMemoryOrder(scene, renderer);
    state.PauseTiming();
    renderer.Reset();
    state.ResumeTiming();
  }
  PerItem(state, scene.items.size());
}

#define SIZES ->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_Traversal) SIZES;
BENCHMARK(BM_Keys) SIZES->UseManualTime();
BENCHMARK(BM_KeyFieldsFloor) SIZES->UseManualTime();
BENCHMARK(BM_Sort) SIZES;
BENCHMARK(BM_StdSortFloor) SIZES;
BENCHMARK(BM_WholeKeyRadixFloor) SIZES;
BENCHMARK(BM_KeysAndSort) SIZES->UseManualTime();
BENCHMARK(BM_Attach) SIZES;
BENCHMARK(BM_Flush) SIZES;
BENCHMARK(BM_DrawInMemoryOrderFloor) SIZES;
BENCHMARK(BM_FlushCounting) SIZES;
BENCHMARK(BM_DrawInMemoryOrderCountingFloor) SIZES;
BENCHMARK(BM_FlushFullRecording) SIZES;
BENCHMARK(BM_DrawInMemoryOrderFullRecordingFloor) SIZES;
BENCHMARK(BM_Frame) SIZES;
BENCHMARK(BM_FrameFloor) SIZES;
#undef SIZES

// glibc puts its heap on huge pages when asked by this tunable (1 or 2).
bool HeapOnHugePages() {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables &&
         (std::strstr(tunables, "glibc.malloc.hugetlb=1") || std::strstr(tunables, "glibc.malloc.hugetlb=2"));
}

void PrintRatios(const floorratio::Results& results) {
  std::printf("heap pages: %s\n", HeapOnHugePages() ? "huge (GLIBC_TUNABLES glibc.malloc.hugetlb)"
                                                    : "default (GLIBC_TUNABLES=glibc.malloc.hugetlb=1 for huge pages)");
  const auto ns = [&](const char* run, const char* size) {
    const double value = results.Get(std::string(run) + "/" + size, "per_item");
    // Runs timed by hand carry the suffix in their names.
    return (std::isnan(value) ? results.Get(std::string(run) + "/" + size + "/manual_time", "per_item") : value) * 1e9;
  };
  for (const char* size : {"10000", "100000"}) {
    const std::string at = std::string("/") + size;
    const double traversal = ns("BM_Traversal", size);
    floorratio::PrintRatio("keys" + at, ns("BM_Keys", size), "ns/item",
                           {{"reading the key's fields", ns("BM_KeyFieldsFloor", size)}});
    floorratio::PrintRatio("sort" + at, ns("BM_Sort", size), "ns/item",
                           {{"std::sort of the same entries", ns("BM_StdSortFloor", size)},
                            {"whole-key radix sort without copy-in", ns("BM_WholeKeyRadixFloor", size)}});
    floorratio::PrintRatio("keys+sort" + at, ns("BM_KeysAndSort", size), "ns/item",
                           {{"reading the key's fields", ns("BM_KeyFieldsFloor", size)}, {"the traversal", traversal}});
    floorratio::PrintRatio("attach" + at, ns("BM_Attach", size), "ns/item", {{"the traversal", traversal}});
    floorratio::PrintRatio("flush" + at, ns("BM_Flush", size), "ns/item",
                           {{"the same draws in memory order", ns("BM_DrawInMemoryOrderFloor", size)}});
    floorratio::PrintRatio("flush, calls counted" + at, ns("BM_FlushCounting", size), "ns/item",
                           {{"the same draws in memory order", ns("BM_DrawInMemoryOrderCountingFloor", size)}});
    floorratio::PrintRatio("flush, every record kept" + at, ns("BM_FlushFullRecording", size), "ns/item",
                           {{"the same draws in memory order", ns("BM_DrawInMemoryOrderFullRecordingFloor", size)}});
    floorratio::PrintRatio("frame" + at, ns("BM_Frame", size), "ns/item",
                           {{"traversal and draws in memory order", ns("BM_FrameFloor", size)}});
  }
  floorratio::PrintRatio("flush per item, 100000 against 10000", ns("BM_Flush", "100000"), "ns/item",
                         {{"flush at 10000", ns("BM_Flush", "10000")}});
  floorratio::PrintRatio("flush per item, calls counted, 100000 against 10000", ns("BM_FlushCounting", "100000"),
                         "ns/item", {{"at 10000", ns("BM_FlushCounting", "10000")}});
  floorratio::PrintRatio("draws in memory order, calls counted, 100000 against 10000",
                         ns("BM_DrawInMemoryOrderCountingFloor", "100000"), "ns/item",
                         {{"at 10000", ns("BM_DrawInMemoryOrderCountingFloor", "10000")}});
  floorratio::PrintRatio("draws in memory order, 100000 against 10000", ns("BM_DrawInMemoryOrderFloor", "100000"),
                         "ns/item", {{"at 10000", ns("BM_DrawInMemoryOrderFloor", "10000")}});
  floorratio::PrintRatio("flush per item, every record kept, 100000 against 10000",
                         ns("BM_FlushFullRecording", "100000"), "ns/item",
                         {{"at 10000", ns("BM_FlushFullRecording", "10000")}});
  floorratio::PrintRatio("draws in memory order, every record kept, 100000 against 10000",
                         ns("BM_DrawInMemoryOrderFullRecordingFloor", "100000"), "ns/item",
                         {{"at 10000", ns("BM_DrawInMemoryOrderFullRecordingFloor", "10000")}});
}

}  // namespace

int main(int argc, char** argv) { return floorratio::RunAndPrintRatios(argc, argv, PrintRatios); }
