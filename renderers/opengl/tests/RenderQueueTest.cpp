// The two render queues on the real renderer: key layout, draw order, material
// switches, diagnostics, and attaching while a queue draws.
#include "RendererTestKit.h"

#include "RenderByMaterialQueue.h"

#include <morvex/Material.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace morvexgltest {
namespace {

using morvex::RenderByMaterialQueue;
using morvex::RenderKeyList;

uint32_t Upper(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t Lower(uint64_t key) { return static_cast<uint32_t>(key & RenderByMaterialQueue::LowerMask); }

TEST(RenderByMaterialKey, FollowsTheLayoutForEveryKindOfItem) {
  TestScene scene;
  morvex::Material& opaque = scene.AddMaterial("opaque", false);
  morvex::Material& glass = scene.AddMaterial("glass", true);
  const uint32_t id = static_cast<uint32_t>(opaque.GetId());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    const morvex::Material* material;
    float distance;
    uint32_t upper;
    uint32_t lower;
  } cases[] = {
      {"no material", nullptr, 10.7f, 0u, 10u},
      {"opaque truncates the distance", &opaque, 10.7f, id, 10u},
      {"transparent is the negated distance", &glass, 100.0f, 0xFFFFFFFFu, 0xFFFFFFFFu - 99u},
      {"transparent below 1 keeps its marker", &glass, 0.5f, 0x7FFFFFFFu, 0u},
      {"far opaque saturates within its material", &opaque, 3e9f, id, 0x7FFFFFFFu},
      {"far transparent saturates to the farthest", &glass, 1e10f, 0xFFFFFFFFu, 0x80000000u},
      {"infinite distance without material", nullptr, inf, 0u, 0x7FFFFFFFu},
      {"not a number counts as near", &opaque, nan, id, 0u},
  };
  for (const auto& c : cases) {
    const uint64_t key = RenderByMaterialQueue::MakeKey(c.material, c.distance);
    EXPECT_EQ(Upper(key), c.upper) << c.what;
    EXPECT_EQ(Lower(key), c.lower) << c.what;
  }
  EXPECT_EQ(RenderByMaterialQueue::MakeKey(&opaque, 2.9f), RenderByMaterialQueue::MakeKey(&opaque, 2.1f));
  // The order the sort gives: none, opaque, transparent near zero, then transparent far first.
  EXPECT_LT(RenderByMaterialQueue::MakeKey(nullptr, 1e6f), RenderByMaterialQueue::MakeKey(&opaque, 0.0f));
  EXPECT_LT(RenderByMaterialQueue::MakeKey(&opaque, 3e9f), RenderByMaterialQueue::MakeKey(&glass, 0.5f));
  EXPECT_LT(RenderByMaterialQueue::MakeKey(&glass, 0.5f), RenderByMaterialQueue::MakeKey(&glass, 1e10f));
  EXPECT_LT(RenderByMaterialQueue::MakeKey(&glass, 100.0f), RenderByMaterialQueue::MakeKey(&glass, 10.0f));
}

// The queue builds keys from the fields the item keeps for them; after every
// kind of change they must be the keys the item's getters give.
TEST(RenderByMaterialKey, BuiltFromTheItemIsTheKeyOfItsMaterialAndDistanceAfterEveryChange) {
  TestScene scene;
  morvex::Camera& camera = scene.AddActiveCamera();
  camera.SetPosition(morvex::Vector3(1.0f, 2.0f, -3.0f));
  morvex::Material& opaque = scene.AddMaterial("opaque", false);
  morvex::Material& other = scene.AddMaterial("other", false);
  std::vector<std::string> log;
  TestPickable& item = scene.AddItem("item", nullptr, 5.0f, log);
  TestPickable& parent = scene.AddItem("parent", nullptr, 2.0f, log);
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"no material", [] {}},
      {"material set", [&] { item.SetMaterial(&opaque); }},
      {"material turned transparent", [&] { opaque.SetIsTransparent(true); }},
      {"moved", [&] { item.SetTransformPosition(morvex::Vector3(40.0f, -7.0f, 0.25f)); }},
      {"parent moved",
       [&] {
         item.SetTransformParent(&parent);
         parent.SetTransformPosition(morvex::Vector3(-100.0f, 3.0f, 8.0f));
       }},
      {"material replaced", [&] { item.SetMaterial(&other); }},
      {"camera moved", [&] { camera.SetPosition(morvex::Vector3(-90.0f, 0.0f, 0.0f)); }},
      {"material cleared", [&] { item.SetMaterial(nullptr); }},
  };
  for (const auto& c : changes) {
    c.apply();
    const float distance = item.GetSquaredDistanceFromPoint(camera.GetPosition());
    EXPECT_EQ(RenderByMaterialQueue::MakeEntry(item).key, RenderByMaterialQueue::MakeKey(item.GetMaterial(), distance))
        << c.change;
  }
}

TEST(RenderKeyList, SortsLikeAComparisonSortAtEverySizeAndKeyMix) {
  std::mt19937_64 random(7);
  const auto uppers = [](uint64_t first, size_t count) {
    std::vector<uint64_t> values;
    for (size_t i = 0; i < count; ++i) values.push_back(first + 977 * i);
    return values;
  };
  // Key mixes that exercise different groupings and digits: everything
  // varying, opaque items near the camera (high bits of the lower half equal),
  // one material with many equal keys, many small groups (insertion sort),
  // more materials than the first table holds, and lower halves that differ
  // only in their lowest and highest bits.
  const struct {
    const char* what;
    std::vector<uint64_t> uppers;
    uint64_t lowerModulus;
    uint64_t lowerScale;
  } mixes[] = {
      {"mixed", {0, 3, 70, 0x7FFFFFFF, 0xFFFFFFFF}, 1ull << 32, 1},
      {"opaque near", {3, 70, 1000}, 1000000, 1},
      {"one material", {5}, 100, 1},
      {"many small groups", uppers(1, 400), 1ull << 20, 1},
      {"thousands of materials", uppers(0x40000000u, 3000), 1ull << 32, 1},
      {"outer bits only", {9, 10}, 2, 0x80000001u},
  };
  // One mix per call: a failed assertion ends that mix only.
  const auto checkMix = [&](const auto& mix) {
    RenderKeyList list;
    // The same list for every size, as a queue reuses it from frame to frame.
    for (size_t size : {0u, 1u, 33u, 255u, 256u, 1000u, 100000u}) {
      std::vector<RenderKeyList::Entry> expected(size);
      list.Clear();
      for (size_t i = 0; i < size; ++i) {
        const uint64_t upper = mix.uppers[random() % mix.uppers.size()];
        expected[i].key = (upper << 32) | ((random() % mix.lowerModulus) * mix.lowerScale & 0xFFFFFFFFu);
        expected[i].item = reinterpret_cast<morvex::PickableSceneItem*>(i + 1);
        list.Add(expected[i].key, expected[i].item);
      }
      ASSERT_EQ(list.Size(), size);
      list.Sort();
      std::vector<RenderKeyList::Entry> sorted(list.Sorted().begin(), list.Sorted().end());
      const auto byKeyThenItem = [](const RenderKeyList::Entry& a, const RenderKeyList::Entry& b) {
        return a.key != b.key ? a.key < b.key : a.item < b.item;
      };
      std::sort(expected.begin(), expected.end(), byKeyThenItem);
      ASSERT_TRUE(
          std::is_sorted(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.key < b.key; }))
          << mix.what << ", " << size << " entries";
      // Same entries, none lost or repeated, none left from the size before.
      std::sort(sorted.begin(), sorted.end(), byKeyThenItem);
      ASSERT_EQ(sorted.size(), expected.size()) << mix.what << ", " << size << " entries";
      for (size_t i = 0; i < size; ++i) {
        ASSERT_EQ(sorted[i].key, expected[i].key) << mix.what << ", " << size << " entries, at " << i;
        ASSERT_EQ(sorted[i].item, expected[i].item) << mix.what << ", " << size << " entries, at " << i;
      }
    }
  };
  for (const auto& mix : mixes) checkMix(mix);
}

class RenderQueueTest : public RendererTest {};

TEST_F(RenderQueueTest, MaterialQueueDrawsInKeyOrderAndSwitchesOncePerRun) {
  scene->AddActiveCamera();
  morvex::Material& a = scene->AddMaterial("A", false);
  morvex::Material& b = scene->AddMaterial("B", false);
  morvex::Material& glass = scene->AddMaterial("T", true);
  // Squared distance is the square of the z given here.
  std::vector<TestPickable*> items = {
      &scene->AddItem("a2", &a, 3.0f, log),        &scene->AddItem("tFar", &glass, 10.0f, log),
      &scene->AddItem("n1", nullptr, 2.0f, log),   &scene->AddItem("b1", &b, 2.0f, log),
      &scene->AddItem("a1", &a, 1.0f, log),        &scene->AddItem("tNear", &glass, 5.0f, log),
      &scene->AddItem("a3", &a, 4.0f, log),        &scene->AddItem("n0", nullptr, 1.0f, log),
      &scene->AddItem("tHalf", &glass, 0.5f, log),
  };
  for (TestPickable* item : items) {
    renderer->AttachToRenderStream(*item);
  }
  EXPECT_EQ(renderer->GetDiagnostics().bindCount, 0);
  renderer->Flip();

  const std::vector<std::string> expected = {
      "draw:n0", "post:n0",    "draw:n1",    "post:n1",   "push:A",    "draw:a1",    "post:a1",    "draw:a2",
      "post:a2", "draw:a3",    "post:a3",    "pop:A",     "push:B",    "draw:b1",    "post:b1",    "pop:B",
      "push:T",  "draw:tHalf", "post:tHalf", "draw:tFar", "post:tFar", "draw:tNear", "post:tNear", "pop:T"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(renderer->GetDiagnostics().bindCount, 3);
  EXPECT_EQ(renderer->GetDiagnostics().renderedObjectCount, 9);
  for (TestPickable* item : items) {
    EXPECT_TRUE(item->GetApplyMaterial()) << item->GetInstanceName();
  }
  EXPECT_EQ(GetInteger(GL_MODELVIEW_STACK_DEPTH), 1);

  // The next frame starts its counters from zero and draws nothing twice.
  log.clear();
  renderer->Flip();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(renderer->GetDiagnostics().bindCount, 0);
  EXPECT_EQ(renderer->GetDiagnostics().renderedObjectCount, 0);
}

TEST_F(RenderQueueTest, MaterialWithoutShaderOnlyCountsItsBind) {
  morvex::Material& plain = scene->AddMaterial("plain", false);
  renderer->PushMaterial(plain);
  renderer->PushMaterial(plain);
  renderer->PopMaterial(plain);
  morvex::TextureInstance noTexture;
  renderer->SetTexture(noTexture);
  EXPECT_EQ(renderer->GetDiagnostics().bindCount, 0);
  renderer->Flip();
  EXPECT_EQ(renderer->GetDiagnostics().bindCount, 3);
  EXPECT_EQ(renderer->GetDiagnostics().renderedObjectCount, 0);
}

TEST_F(RenderQueueTest, PlainQueueSortsEachListAndLeavesMaterialsToTheItems) {
  scene->AddActiveCamera();
  morvex::Material& a = scene->AddMaterial("A", false);
  morvex::Material& glass = scene->AddMaterial("T", true);
  renderer->SetRenderMethod(morvex::IRenderer::RenderMethod_Default);
  // The plain queue asks each item whether it is transparent, and an item
  // without a material may say it is.
  TestPickable& ownGlass = scene->AddItem("ownGlass", nullptr, 3.5f, log);
  ownGlass.transparent = true;
  for (TestPickable* item :
       {&scene->AddItem("tNear", &glass, 2.0f, log), &scene->AddItem("oFar", &a, 3.0f, log), &ownGlass,
        &scene->AddItem("tFar", &glass, 4.0f, log), &scene->AddItem("oNear", nullptr, 1.0f, log)}) {
    renderer->AttachToRenderStream(*item);
  }
  renderer->Flip();
  const std::vector<std::string> expected = {"draw:oNear", "push:A",     "draw:oFar", "pop:A",
                                             "push:T",     "draw:tFar",  "pop:T",     "draw:ownGlass",
                                             "push:T",     "draw:tNear", "pop:T"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(renderer->GetDiagnostics().renderedObjectCount, 0);
  EXPECT_EQ(GetInteger(GL_MODELVIEW_STACK_DEPTH), 1);
}

TEST_F(RenderQueueTest, ItemsAttachedWhileAQueueDrawsWaitForTheNextFlush) {
  for (auto method : {morvex::IRenderer::RenderMethod_ByMaterial, morvex::IRenderer::RenderMethod_Default}) {
    SCOPED_TRACE(method);
    log.clear();
    renderer->SetRenderMethod(method);
    TestPickable& first = scene->AddItem("first", nullptr, 0.0f, log);
    TestPickable& late = scene->AddItem("late", nullptr, 0.0f, log);
    // Enough attachments to make the lists grow while they are walked.
    first.onNextDraw = [&](morvex::IRenderer& r) {
      for (int i = 0; i < 100; ++i) {
        r.AttachToRenderStream(late);
      }
    };
    renderer->AttachToRenderStream(first);
    renderer->Flip();
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw:first"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw:late"), 0);
    log.clear();
    renderer->Flip();
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw:late"), 100);
  }
}

TEST_F(RenderQueueTest, ItemsMovedAfterAttachingKeepTheOrderTheyWereAttachedWith) {
  scene->AddActiveCamera();
  morvex::Material& a = scene->AddMaterial("A", false);
  const struct {
    morvex::IRenderer::RenderMethod method;
    std::vector<std::string> expected;
  } cases[] = {
      {morvex::IRenderer::RenderMethod_ByMaterial,
       {"push:A", "draw:near", "post:near", "draw:far", "post:far", "pop:A"}},
      {morvex::IRenderer::RenderMethod_Default, {"push:A", "draw:near", "pop:A", "push:A", "draw:far", "pop:A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    log.clear();
    renderer->SetRenderMethod(c.method);
    TestPickable& near = scene->AddItem("near", &a, 1.0f, log);
    TestPickable& far = scene->AddItem("far", &a, 3.0f, log);
    renderer->AttachToRenderStream(far);
    renderer->AttachToRenderStream(near);
    // The distance is the one at attach time, not at the flush.
    near.SetTransformPosition(morvex::Vector3(0.0f, 0.0f, 9.0f));
    renderer->Flip();
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(RenderQueueTest, SwitchingQueuesKeepsAttachedItemsInTheOldQueue) {
  TestPickable& item = scene->AddItem("kept", nullptr, 0.0f, log);
  renderer->AttachToRenderStream(item);
  renderer->SetRenderMethod(morvex::IRenderer::RenderMethod_Default);
  renderer->pushMatrixCount = 0;
  renderer->Flip();
  EXPECT_TRUE(log.empty());
  // An empty queue does not touch the matrix stack.
  EXPECT_EQ(renderer->pushMatrixCount, 0);
  renderer->SetRenderMethod(morvex::IRenderer::RenderMethod_ByMaterial);
  renderer->Flip();
  EXPECT_EQ(log, (std::vector<std::string>{"draw:kept", "post:kept"}));
}

}  // namespace
}  // namespace morvexgltest
