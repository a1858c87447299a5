// Registration of pickables, colour-id picking at a screen location and the
// selection rules of DoPick.
#include "CoreTest.h"

#include <morvex/BoxSceneItem.h>
#include <morvex/NullRenderer.h>
#include <morvex/PickableManager.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Slot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace morvex;

namespace {

SceneItemFactory<BoxSceneItem>& BoxFactory() {
  static SceneItemFactory<BoxSceneItem> factory(SceneItemType::BoxSceneItem, "{0D7C5B1E-6F2A-4C8E-9B3D-5A1E7F2C4B60}",
                                                "BoxSceneItem", "Core", AbstractSceneItemFactory::IsPickableSceneItem);
  return factory;
}

// Logs the calls of a pick pass and answers a scripted colour id.
class PickRecorder : public NullRenderer {
 public:
  void Clear(unsigned int mask) override { log.push_back("Clear " + std::to_string(mask)); }
  void PushState(StateGroup group) override { log.push_back("PushState " + std::to_string(group)); }
  void PopState() override { log.push_back("PopState"); }
  void SetColorUB(int id) const override { const_cast<PickRecorder*>(this)->log.push_back("Id " + std::to_string(id)); }
  int GetColorAtScreenLocation(int x, int y) override {
    log.push_back("Read " + std::to_string(x) + "," + std::to_string(y));
    return colourUnderMouse;
  }
  std::vector<std::string> log;
  int colourUnderMouse = 0;
};

struct Counter {
  void Hit() { ++hits; }
  int hits = 0;
};

// A box whose picked and unpicked signals are counted.
struct WatchedBox {
  WatchedBox()
      : box(std::make_unique<BoxSceneItem>(BoxFactory())),
        pickedSlot("Picked", VoidSlot::SlotDelegate(&picked, &Counter::Hit)),
        unpickedSlot("Unpicked", VoidSlot::SlotDelegate(&unpicked, &Counter::Hit)) {
    box->onPicked_.Connect(&pickedSlot);
    box->onUnpicked_.Connect(&unpickedSlot);
  }
  ~WatchedBox() {
    box->onPicked_.Disconnect(&pickedSlot);
    box->onUnpicked_.Disconnect(&unpickedSlot);
  }
  std::unique_ptr<BoxSceneItem> box;
  Counter picked, unpicked;
  VoidSlot pickedSlot, unpickedSlot;
};

class PickableManagerTest : public morvex::testing::CoreTest {
 protected:
  PickableManager& manager = PickableManager::GetInstance();
};

}  // namespace

TEST_F(PickableManagerTest, PickablesJoinWhenMadeAndLeaveWhenDestroyed) {
  auto a = std::make_unique<BoxSceneItem>(BoxFactory());
  auto b = std::make_unique<BoxSceneItem>(BoxFactory());
  ASSERT_EQ(manager.Count(), 2);
  EXPECT_EQ(manager.ItemAtIndex(0), a.get());
  EXPECT_EQ(manager.ItemAtIndex(1), b.get());
  EXPECT_EQ(manager.ItemAtIndex(2), nullptr);
  EXPECT_EQ(manager.ItemAtIndex(-1), nullptr);

  manager.DoPick(a.get(), false, false);
  a.reset();
  EXPECT_EQ(manager.Count(), 1);
  EXPECT_EQ(manager.ItemAtIndex(0), b.get());
  EXPECT_TRUE(manager.GetPickedItems().empty()) << "a destroyed item must not stay selected";

  manager.Remove(b.get());
  manager.Remove(b.get());
  EXPECT_EQ(manager.Count(), 0);
  manager.Add(b.get());
  manager.Add(b.get());
  EXPECT_EQ(manager.Count(), 1);
}

TEST_F(PickableManagerTest, PickAtLocationDrawsEachCandidateInItsOwnIdAndReadsTheIdUnderThePoint) {
  auto first = std::make_unique<BoxSceneItem>(BoxFactory());
  auto hidden = std::make_unique<BoxSceneItem>(BoxFactory());
  auto unpickable = std::make_unique<BoxSceneItem>(BoxFactory());
  auto last = std::make_unique<BoxSceneItem>(BoxFactory());
  hidden->SetIsVisible(false);
  unpickable->SetIsPickable(false);

  struct Case {
    int colour;
    PickableSceneItem* expected;
  };
  const std::vector<Case> cases = {
      {0, nullptr},      // background
      {1, first.get()},  //
      {4, last.get()},   //
      {2, nullptr},      // a stale pixel of an item that was not drawn
      {3, nullptr},      //
      {5, nullptr},      // beyond the candidates
      {-7, nullptr},     //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    PickRecorder renderer;
    renderer.colourUnderMouse = c.colour;
    EXPECT_EQ(manager.PickableAtLocation(0.0, renderer, 12, 34, false, false), c.expected);
    EXPECT_EQ(renderer.log, (std::vector<std::string>{"PushState 0", "Id 1", "Id 4", "Read 12,34", "PopState"}));
  }
}

TEST_F(PickableManagerTest, TheClearFlagsHideThePickPass) {
  auto box = std::make_unique<BoxSceneItem>(BoxFactory());
  const std::string clear = "Clear " + std::to_string(0x4000 | 0x100);
  struct Case {
    bool clearFirst, clearAfter;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {true, true, {clear, "PushState 0", "Id 1", "Read 1,2", "PopState", clear}},
      {true, false, {clear, "PushState 0", "Id 1", "Read 1,2", "PopState"}},
      {false, true, {"PushState 0", "Id 1", "Read 1,2", "PopState", clear}},
  };
  for (const Case& c : cases) {
    PickRecorder renderer;
    renderer.colourUnderMouse = 1;
    const std::vector<PickableSceneItem*> candidates{box.get()};
    EXPECT_EQ(manager.PickableAtLocation(candidates, 0.0, renderer, 1, 2, c.clearFirst, c.clearAfter), box.get());
    EXPECT_EQ(renderer.log, c.log);
  }
}

TEST_F(PickableManagerTest, DoPickReplacesAddsAndTogglesTheSelection) {
  WatchedBox a, b;
  struct Step {
    int item;  // 0 a, 1 b, -1 null
    bool add, toggle;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> selection;
    int aPicked, aUnpicked, bPicked, bUnpicked;
  };
  const std::vector<Case> cases = {
      {"a new pick replaces the selection", {{0, false, false}, {1, false, false}}, {1}, 1, 1, 1, 0},
      {"adding keeps the selection in pick order", {{1, true, false}, {0, true, false}}, {1, 0}, 1, 0, 1, 0},
      {"picking again changes nothing", {{0, false, false}, {0, false, false}}, {0}, 1, 0, 0, 0},
      {"toggle unpicks a picked item", {{0, true, false}, {1, true, false}, {0, true, true}}, {1}, 1, 1, 1, 0},
      {"toggle without add unpicks the others and the item",
       {{0, true, false}, {1, true, false}, {1, false, true}},
       {},
       1,
       1,
       1,
       1},
      {"nothing picked without add clears", {{0, true, false}, {1, true, false}, {-1, false, false}}, {}, 1, 1, 1, 1},
      {"nothing picked with add keeps", {{0, true, false}, {-1, true, false}}, {0}, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager.ClearPicked();
    for (Counter* counter : {&a.picked, &a.unpicked, &b.picked, &b.unpicked}) counter->hits = 0;
    BoxSceneItem* items[2] = {a.box.get(), b.box.get()};
    for (const Step& s : c.steps) manager.DoPick(s.item < 0 ? nullptr : items[s.item], s.add, s.toggle);
    std::vector<PickableSceneItem*> expected;
    for (int i : c.selection) expected.push_back(items[i]);
    EXPECT_EQ(manager.GetPickedItems(), expected);
    for (int i = 0; i < 2; ++i) {
      const bool selected = std::find(expected.begin(), expected.end(), items[i]) != expected.end();
      EXPECT_EQ(items[i]->GetPicked(), selected) << "item " << i;
    }
    EXPECT_EQ(a.picked.hits, c.aPicked);
    EXPECT_EQ(a.unpicked.hits, c.aUnpicked);
    EXPECT_EQ(b.picked.hits, c.bPicked);
    EXPECT_EQ(b.unpicked.hits, c.bUnpicked);
  }
}
