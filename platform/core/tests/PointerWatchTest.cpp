// Pointers that outlive what they point at: signals and slots naming a
// destroyed item, lists copied out of a signal naming destroyed slots, an
// item's list pointer into another item's list, and listeners destroyed while
// the SDK lists them. Each is reset or dropped, never followed.
#include "ItemTestKit.h"

#include <morvex/IMouseListener.h>
#include <morvex/SDK.h>
#include <morvex/Signal.h>
#include <morvex/Slot.h>

#include <gtest/gtest.h>

#include <memory>

using namespace itemkit;

namespace {

struct Count {
  int calls = 0;
  void Hit() { ++calls; }
};

TEST(PointerWatch, SignalsAndSlotsForgetADestroyedItem) {
  VoidSignalForSceneItem signal("made", false);
  auto* item = new Leaf(LeafFactory());
  item->AddRef();
  signal.SetSceneItem(*item);
  Count count;
  VoidSlotForSceneItem slot(item, "slot", Delegate0<>(&count, &Count::Hit));
  item->Release();
  EXPECT_EQ(signal.GetSceneItem(), nullptr);
  EXPECT_EQ(slot.GetSceneItem(), nullptr);
  // Connecting tells the owner, which must not be the destroyed item.
  signal.Connect(&slot);
  signal.Emit();
  EXPECT_EQ(count.calls, 1);
  // Another item later: the signal follows it and forgets the first.
  auto* other = new Leaf(LeafFactory());
  other->AddRef();
  signal.SetSceneItem(*other);
  EXPECT_EQ(signal.GetSceneItem(), other);
  other->Release();
  EXPECT_EQ(signal.GetSceneItem(), nullptr);
}

TEST(PointerWatch, AssignedSlotListsConnectOnlyLivingSlots) {
  Count count;
  VoidSignalForSceneItem source("source", false), target("target", false);
  auto kept = std::make_unique<VoidSlot>("kept", Delegate0<>(&count, &Count::Hit));
  auto gone = std::make_unique<VoidSlot>("gone", Delegate0<>(&count, &Count::Hit));
  source.Connect(kept.get());
  source.Connect(gone.get());
  const AbstractSignal::Slots snapshot = source.slots_;
  gone.reset();
  target.AssignSlots(snapshot);
  EXPECT_EQ(target.slots_, AbstractSignal::Slots{kept.get()});
  target.Emit();
  EXPECT_EQ(count.calls, 1);
  // The slot knows the signal: destroying it leaves the signal's list.
  kept.reset();
  EXPECT_TRUE(target.slots_.empty());
  target.Emit();
  EXPECT_EQ(count.calls, 1);
}

TEST(PointerWatch, ABorrowedListBecomesEmptyWhenItsItemDies) {
  auto* lender = new Leaf(LeafFactory());
  auto* borrower = new Leaf(LeafFactory());
  lender->AddRef();
  borrower->AddRef();
  lender->EnsureMaps();
  borrower->EnsureMaps();  // the maps are built: reading them later only reads the lists
  borrower->slots_ = lender->slots_;
  borrower->properties_ = lender->properties_;
  borrower->ListPointersChanged();
  lender->Release();
  EXPECT_EQ(borrower->slots_, nullptr);
  EXPECT_EQ(borrower->properties_, nullptr);
  EXPECT_NE(borrower->signals_, nullptr) << "its own list stays";
  EXPECT_EQ(borrower->GetSlotCount(), 0);
  EXPECT_EQ(borrower->GetSlotByName("anything"), nullptr);
  borrower->Release();
  // A borrower that dies first is forgotten by its lender.
  lender = new Leaf(LeafFactory());
  borrower = new Leaf(LeafFactory());
  lender->AddRef();
  borrower->AddRef();
  borrower->signals_ = lender->signals_;
  borrower->ListPointersChanged();
  borrower->Release();
  lender->Release();
}

class Listener : public IMouseListener {
 public:
  void OnMouseMove(Mouse::ButtonEnum, int, int) override { ++moves; }
  void OnMouseButtonUp(Mouse::ButtonEnum) override {}
  void OnMouseButtonDown(Mouse::ButtonEnum) override {}
  void OnMouseWheel(int) override {}
  int moves = 0;
};

TEST(PointerWatch, ADestroyedListenerLeavesTheSdk) {
  SDK& sdk = SDK::GetInstance();
  auto listener = std::make_unique<Listener>();
  sdk.AddMouseListener(listener.get());
  sdk.OnMouseMove(Mouse::LEFT, 1, 2);
  EXPECT_EQ(listener->moves, 1);
  listener.reset();
  sdk.OnMouseMove(Mouse::LEFT, 3, 4);  // would call the destroyed listener
}

}  // namespace
