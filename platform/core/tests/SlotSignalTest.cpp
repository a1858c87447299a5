#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Signal.h>
#include <morvex/Slot.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace morvex;

// An item that counts the connection notices its signals send it.
class Owner : public SceneItem {
 public:
  using SceneItem::SceneItem;
  void OnSignalConnectedToSlot(const AbstractSignal&) override { ++connected; }
  void OnSignalDisconnectedFromSlot(const AbstractSignal&) override { ++disconnected; }
  int connected = 0;
  int disconnected = 0;
};

// Slot targets that append their tag to a shared log.
struct Target {
  Target(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void Fire() { log_.push_back(tag_); }
  void Position(const Vector3& v) { log_.push_back(tag_ + ":" + std::to_string(static_cast<int>(v.x))); }
  void Count(int n) { log_.push_back(tag_ + ":" + std::to_string(n)); }
  std::vector<std::string>& log_;
  std::string tag_;
};

class SignalFixture : public ::testing::Test {
 protected:
  SceneItemFactory<Owner> factory{SceneItemType::Extension, "{0D5C7E1A-3B2F-4C8D-9E6A-1F0B2C3D4E5F}", "Owner", "Test",
                                  0};
  Owner owner{factory};
  std::vector<std::string> log;

  std::unique_ptr<VoidSlotForSceneItem> VoidSlotFor(Target& t) {
    return std::make_unique<VoidSlotForSceneItem>(&owner, t.tag_,
                                                  VoidSlotForSceneItem::SlotDelegate(&t, &Target::Fire));
  }
};

TEST(Slot, FullNamesCarryTheArgumentTypeAndTypeCodes) {
  SceneItemFactory<Owner> factory(SceneItemType::Extension, "{1}", "Owner", "Test", 0);
  Owner owner(factory);
  struct Case {
    std::unique_ptr<AbstractSlot> slot;
    std::string name;
    AbstractProperty::Type type;
  };
  Case cases[] = {
      {std::make_unique<VoidSlotForSceneItem>(&owner, "Emit", Delegate0<void>()), "Emit(void)", AbstractProperty::Void},
      {std::make_unique<VoidSlot>("Link", Delegate0<void>()), "Link(void)", AbstractProperty::Void},
      {std::make_unique<TypedSceneItemSlot<int>>(&owner, "Count", Delegate1<int, void>(), false), "Count(int)",
       AbstractProperty::INT},
      {std::make_unique<TypedSceneItemSlot<float>>(&owner, "Speed", Delegate1<float, void>(), false), "Speed(float)",
       AbstractProperty::FLOAT},
      {std::make_unique<TypedSceneItemSlot<double>>(&owner, "Time", Delegate1<double, void>(), false), "Time(double)",
       AbstractProperty::DOUBLE},
      {std::make_unique<TypedSceneItemSlot<const Vector2&>>(&owner, "Size", Delegate1<const Vector2&, void>(), false),
       "Size(const Vector2&)", AbstractProperty::VECTOR2},
      {std::make_unique<TypedSceneItemSlot<const Vector3&>>(&owner, "LightPosition", Delegate1<const Vector3&, void>(),
                                                            false),
       "LightPosition(const Vector3&)", AbstractProperty::VECTOR3},
      {std::make_unique<TypedSceneItemSlot<const Vector4&>>(&owner, "Tint", Delegate1<const Vector4&, void>(), false),
       "Tint(const Vector4&)", AbstractProperty::VECTOR4},
      {std::make_unique<TypedSceneItemSlot<const std::string&>>(&owner, "Image", Delegate1<const std::string&, void>(),
                                                                false),
       "Image(const std::tstring&)", AbstractProperty::TEXTURE},
      {std::make_unique<TypedSceneItemSlot<SceneItem&>>(&owner, "OnRigidBodyMeshAboutToBeDestroyed",
                                                        Delegate1<SceneItem&, void>(), false),
       "OnRigidBodyMeshAboutToBeDestroyed(SceneItem&)", AbstractProperty::SCENE_ITEM_DERIVED},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.name, c.slot->GetName());
    EXPECT_EQ(c.type, c.slot->GetType()) << c.name;
    EXPECT_TRUE(c.slot->GetIsSerializable()) << c.name;
  }
  // The flag marks a system slot and never changes the name.
  TypedSceneItemSlot<int> system(&owner, "Count", Delegate1<int, void>(), true);
  EXPECT_EQ("Count(int)", system.GetName());
  EXPECT_TRUE(system.GetIsSystemSlot());
  EXPECT_EQ(&owner, system.GetOwner());
  EXPECT_EQ(&owner, system.GetSceneItem());
}

TEST(Signal, TypeCodes) {
  EXPECT_EQ(AbstractProperty::Void, VoidSignalForSceneItem("Changed", false).GetType());
  EXPECT_EQ(AbstractProperty::SCENE_ITEM_DERIVED, SceneItemSignalForSceneItem("Added", false).GetType());
  EXPECT_EQ(AbstractProperty::VECTOR3, Vector3SignalForSceneItem("Moved", false).GetType());
  EXPECT_EQ(AbstractProperty::DOUBLE, doubleSignalForSceneItem("Ticked", false).GetType());
}

TEST_F(SignalFixture, CallsSlotsLastConnectedFirstAndEachOnce) {
  Target a(log, "a"), b(log, "b"), c(log, "c");
  auto sa = VoidSlotFor(a), sb = VoidSlotFor(b), sc = VoidSlotFor(c);
  VoidSignalForSceneItem signal("Changed", false);
  signal.SetSceneItem(owner);
  signal.Connect(sa.get());
  signal.Connect(sb.get());
  signal.Connect(sc.get());
  signal.Connect(sb.get());
  signal.Connect(nullptr);
  signal.Emit();
  EXPECT_EQ((std::vector<std::string>{"c", "b", "a"}), log);
  EXPECT_EQ(3, owner.connected);
  signal.Disconnect(sb.get());
  signal.Disconnect(sb.get());
  EXPECT_EQ(1, owner.disconnected);
}

TEST_F(SignalFixture, TypedSignalPassesItsValueAndSkipsOtherArgumentTypes) {
  Target typed(log, "typed"), plain(log, "plain"), other(log, "other");
  TypedSceneItemSlot<const Vector3&> position(&owner, "Position",
                                              Delegate1<const Vector3&, void>(&typed, &Target::Position), false);
  auto voidSlot = VoidSlotFor(plain);
  TypedSceneItemSlot<int> count(&owner, "Count", Delegate1<int, void>(&other, &Target::Count), false);
  Vector3SignalForSceneItem moved("Moved", false);
  moved.Connect(&count);
  moved.Connect(voidSlot.get());
  moved.Connect(&position);
  moved.Emit(Vector3(7.0f, 0.0f, 0.0f));
  EXPECT_EQ((std::vector<std::string>{"typed:7", "plain"}), log);
}

TEST_F(SignalFixture, SlotsMayChangeConnectionsDuringEmission) {
  VoidSignalForSceneItem signal("Changed", false);
  Target first(log, "first"), late(log, "late"), added(log, "added");
  auto lateSlot = VoidSlotFor(late);
  auto addedSlot = VoidSlotFor(added);
  std::unique_ptr<VoidSlotForSceneItem> doomed = VoidSlotFor(late);

  // Runs first (connected last): disconnects one slot, destroys another,
  // connects a third. The snapshot must not call any of them this time.
  struct Meddler {
    VoidSignalForSceneItem* signal;
    AbstractSlot* toDisconnect;
    std::unique_ptr<VoidSlotForSceneItem>* toDestroy;
    AbstractSlot* toConnect;
    void Run() {
      signal->Disconnect(toDisconnect);
      toDestroy->reset();
      signal->Connect(toConnect);
    }
  } meddler{&signal, lateSlot.get(), &doomed, addedSlot.get()};
  auto firstSlot = VoidSlotFor(first);
  VoidSlotForSceneItem meddle(&owner, "Meddle", VoidSlotForSceneItem::SlotDelegate(&meddler, &Meddler::Run));

  signal.Connect(firstSlot.get());
  signal.Connect(lateSlot.get());
  signal.Connect(doomed.get());
  signal.Connect(&meddle);
  signal.Emit();
  EXPECT_EQ((std::vector<std::string>{"first"}), log);

  // The slot connected during the first emission is called from the next one on.
  log.clear();
  std::unique_ptr<VoidSlotForSceneItem> nothing;
  meddler.toDestroy = &nothing;
  meddler.toConnect = nullptr;
  signal.Emit();
  EXPECT_EQ((std::vector<std::string>{"added", "first"}), log);
}

TEST_F(SignalFixture, SignalDestroyedByItsOwnSlotStopsEmitting) {
  auto signal = std::make_unique<VoidSignalForSceneItem>("Changed", false);
  Target after(log, "after");
  auto afterSlot = VoidSlotFor(after);
  struct Killer {
    std::unique_ptr<VoidSignalForSceneItem>* signal;
    void Run() { signal->reset(); }
  } killer{&signal};
  VoidSlotForSceneItem kill(&owner, "Kill", VoidSlotForSceneItem::SlotDelegate(&killer, &Killer::Run));
  signal->Connect(afterSlot.get());
  signal->Connect(&kill);
  signal->Emit();
  EXPECT_EQ(nullptr, signal);
  EXPECT_TRUE(log.empty());
}

TEST_F(SignalFixture, DestroyedSlotLeavesItsSignalsAndDestroyedSignalLeavesItsSlots) {
  Target a(log, "a");
  VoidSignalForSceneItem first("First", false), second("Second", false);
  first.SetSceneItem(owner);
  {
    auto slot = VoidSlotFor(a);
    first.Connect(slot.get());
    second.Connect(slot.get());
  }
  EXPECT_TRUE(first.slots_.empty());
  EXPECT_TRUE(second.slots_.empty());
  EXPECT_EQ(1, owner.disconnected);
  first.Emit();
  EXPECT_TRUE(log.empty());

  auto slot = VoidSlotFor(a);
  {
    VoidSignalForSceneItem shortLived("ShortLived", false);
    shortLived.Connect(slot.get());
    first.Connect(slot.get());
  }
  // The slot forgot the destroyed signal: destroying it now touches only `first`.
  slot.reset();
  EXPECT_TRUE(first.slots_.empty());
}

TEST_F(SignalFixture, BlockedOwnerEmitsNothing) {
  Target a(log, "a");
  auto slot = VoidSlotFor(a);
  doubleSignalForSceneItem ticked("Ticked", false);
  ticked.SetSceneItem(&owner);
  ticked.Connect(slot.get());
  owner.BlockSignals(true);
  ticked.Emit(1.0);
  EXPECT_TRUE(log.empty());
  owner.BlockSignals(false);
  ticked.Emit(1.0);
  EXPECT_EQ((std::vector<std::string>{"a"}), log);
}

TEST_F(SignalFixture, AssignmentCopiesSlotsButKeepsNameAndOwner) {
  Target a(log, "a"), b(log, "b");
  auto sa = VoidSlotFor(a), sb = VoidSlotFor(b);
  VoidSignalForSceneItem source("Source", true), copy("Copy", false);
  copy.SetSceneItem(owner);
  source.Connect(sa.get());
  source.Connect(sb.get());
  copy = source;
  EXPECT_EQ("Copy", copy.GetName());
  EXPECT_EQ(&owner, copy.GetSceneItem());
  EXPECT_TRUE(copy.GetIsSystemSignal());
  copy.Emit();
  EXPECT_EQ((std::vector<std::string>{"b", "a"}), log);
  sa.reset();  // leaves both signals
  EXPECT_EQ(1u, source.slots_.size());
  EXPECT_EQ(1u, copy.slots_.size());
}

// An item whose slot map holds a void and a Vector3 slot.
class Lantern : public SceneItem {
 public:
  using SceneItem::SceneItem;
  void ExtendSlotMap() override {
    SceneItem::ExtendSlotMap();
    slots_->push_back(new VoidSlotForSceneItem(this, "Emit", VoidSlotForSceneItem::SlotDelegate(this, &Lantern::Emit)));
    slots_->push_back(new TypedSceneItemSlot<const Vector3&>(
        this, "LightPosition", Delegate1<const Vector3&, void>(this, &Lantern::SetPosition), false));
  }
  void Emit() { ++emitted; }
  void SetPosition(const Vector3& p) { position = p; }
  int emitted = 0;
  Vector3 position{0.0f, 0.0f, 0.0f};
};

TEST(ItemSlots, FoundAndInvokedByFullOrShortName) {
  SceneItemFactory<Lantern> factory(SceneItemType::Extension, "{2A3B4C5D-6E7F-4081-92A3-B4C5D6E7F809}", "Lantern",
                                    "Test", 0);
  Lantern light(factory);
  ASSERT_NE(nullptr, light.GetSlotByName("Emit(void)"));
  EXPECT_EQ(light.GetSlotByName("Emit(void)"), light.GetSlotByName("Emit"));
  EXPECT_NE(nullptr, light.GetSlotByName("LightPosition(const Vector3&)", AbstractProperty::VECTOR3));
  EXPECT_EQ(nullptr, light.GetSlotByName("LightPosition", AbstractProperty::FLOAT));
  EXPECT_EQ(nullptr, light.GetSlotByName("Emit(int)"));

  light.InvokeVoidSlot("Emit(void)");
  light.InvokeVoidSlot("Emit");
  light.InvokeVector3Slot("LightPosition", Vector3(1.0f, 2.0f, 3.0f));
  light.InvokeFloatSlot("LightPosition", 9.0f);  // no slot takes a float: nothing
  light.InvokeVoidSlot(nullptr);
  light.InvokeVoidSlot("Missing");
  EXPECT_EQ(2, light.emitted);
  EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), light.position);

  // A signal of one item drives a slot of another found by name.
  Lantern receiver(factory);
  Vector3SignalForSceneItem moved("Moved", false);
  moved.SetSceneItem(light);
  moved.Connect(receiver.GetSlotByName("LightPosition"));
  moved.Emit(Vector3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(Vector3(4.0f, 5.0f, 6.0f), receiver.position);
}

}  // namespace
