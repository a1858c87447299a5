// Small item classes for the scene-item tests: a leaf with one property of
// every value kind, a few slots and a saved reference to another leaf, and a
// branch that records its child hooks. Both count live instances so a test
// can see that nothing was leaked or destroyed twice.
#pragma once

#include "CoreTest.h"

#include <morvex/Archive.h>
#include <morvex/BranchSceneItem.h>
#include <morvex/Exception.h>
#include <morvex/Group.h>
#include <morvex/IODevice.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/Property.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneSerialiser.h>
#include <morvex/Slot.h>
#include <morvex/Transform.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace itemkit {

using namespace morvex;

inline int& LiveItems() {
  static int live = 0;
  return live;
}

// Names of test items in the order they were destroyed.
inline std::vector<std::string>& DestroyedNames() {
  static std::vector<std::string> names;
  return names;
}

// A leaf saved with this label fails while its references are resolved.
inline const std::string kRefusingLabel = "refuse";

class Leaf : public SceneItem {
 public:
  enum Mode { Off = 0, Slow = 1, Fast = 2 };

  explicit Leaf(AbstractSceneItemFactory& factory) : SceneItem(factory) { ++LiveItems(); }
  ~Leaf() override {
    --LiveItems();
    DestroyedNames().push_back(GetInstanceName());
  }

  int GetCurrentVersion() const override { return 3; }

  void ExtendPropertyMap() override {
    ++propertyMapBuilds;
    SceneItem::ExtendPropertyMap();
    properties_->push_back(new TypedProperty<float>("Weight", {this, &Leaf::GetWeight}, {this, &Leaf::SetWeight}));
    properties_->push_back(new TypedProperty<int>("Count", {this, &Leaf::GetCount}, {this, &Leaf::SetCount}));
    properties_->push_back(new TypedProperty<bool>("On", {this, &Leaf::GetOn}, {this, &Leaf::SetOn}));
    properties_->push_back(new TypedProperty<double>("Precise", {this, &Leaf::GetPrecise}, {this, &Leaf::SetPrecise}));
    properties_->push_back(
        new TypedProperty<const Vector2&>("Offset", {this, &Leaf::GetOffset}, {this, &Leaf::SetOffset}));
    properties_->push_back(
        new TypedProperty<const Vector3&>("Position", {this, &Leaf::GetPosition}, {this, &Leaf::SetPosition}));
    properties_->push_back(new TypedProperty<const Vector3&, AbstractProperty::RGB>("Colour", {this, &Leaf::GetColour},
                                                                                    {this, &Leaf::SetColour}));
    properties_->push_back(
        new TypedProperty<const Vector4&>("Plane", {this, &Leaf::GetPlane}, {this, &Leaf::SetPlane}));
    properties_->push_back(new TypedProperty<const Vector4&, AbstractProperty::RGBA>("Tint", {this, &Leaf::GetTint},
                                                                                     {this, &Leaf::SetTint}));
    properties_->push_back(
        new TypedProperty<const Quaternion&>("Turn", {this, &Leaf::GetTurn}, {this, &Leaf::SetTurn}));
    properties_->push_back(
        new TypedProperty<const Matrix4&>("Matrix", {this, &Leaf::GetMatrix}, {this, &Leaf::SetMatrix}));
    properties_->push_back(
        new TypedProperty<const Transform&>("Frame", {this, &Leaf::GetFrame}, {this, &Leaf::SetFrame}));
    properties_->push_back(
        new TypedProperty<const std::string&>("Label", {this, &Leaf::GetLabel}, {this, &Leaf::SetLabel}));
    properties_->push_back(new TypedProperty<const std::string&, AbstractProperty::TEXTURE>(
        "Picture", {this, &Leaf::GetPicture}, {this, &Leaf::SetPicture}));
    properties_->push_back(new FilePathProperty("File", {this, &Leaf::GetFile}, {this, &Leaf::SetFile}, "*.txt"));
    properties_->push_back(new EnumProperty<Mode>("Mode", {this, &Leaf::GetMode}, {this, &Leaf::SetMode},
                                                  {{"Off", Off}, {"Slow", Slow}, {"Fast", Fast}}));
    properties_->push_back(new SceneItemDerivedProperty<Leaf>("Target", SceneItemType::Extension, "",
                                                              {this, &Leaf::GetTarget}, {this, &Leaf::SetTarget}));
    properties_->push_back(new TypedProperty<Mesh*>("Shape", {this, &Leaf::GetShape}, {this, &Leaf::SetShape}));
    properties_->push_back(new SceneItemDerivedProperty<PickableSceneItem>(
        "Pick", SceneItemType::Undefined, "", {this, &Leaf::GetPick}, {this, &Leaf::SetPick}));
  }

  void ExtendSlotMap() override {
    SceneItem::ExtendSlotMap();
    slots_->push_back(new VoidSlotForSceneItem(this, "Nudge", {this, &Leaf::Nudge}));
    slots_->push_back(new TypedSceneItemSlot<float>(this, "Scale", {this, &Leaf::ScaleByFloat}, false));
    slots_->push_back(new TypedSceneItemSlot<int>(this, "Scale", {this, &Leaf::ScaleByInt}, false));
    slots_->push_back(new TypedSceneItemSlot<const Vector3&>(this, "Move", {this, &Leaf::SetPosition}, false));
  }

  // Base record, then weight, label and the target's id (0: none).
  void Serialize(Archive& archive) override {
    SceneItem::Serialize(archive);
    archive.Transfer(weight);
    archive.Transfer(label);
    int32_t targetId = target != nullptr ? target->GetId() : 0;
    archive.Transfer(targetId);
    if (archive.IsLoading()) savedTargetId = targetId;
  }

  void OnSceneItemsLoaded(SceneSerialiser& serialiser) override {
    SceneItem::OnSceneItemsLoaded(serialiser);
    if (label == kRefusingLabel) throw Exception("ItemTestKit.h", __LINE__, "refused to resolve");
    target = dynamic_cast<Leaf*>(serialiser.GetSceneItemById(savedTargetId));
  }

  SceneItem& operator=(const SceneItem& other) override {
    SceneItem::operator=(other);
    if (const auto* leaf = dynamic_cast<const Leaf*>(&other)) {
      weight = leaf->weight;
      label = leaf->label;
    }
    return *this;
  }

  float GetWeight() const { return weight; }
  void SetWeight(float v) { weight = v; }
  int GetCount() const { return count; }
  void SetCount(int v) { count = v; }
  bool GetOn() const { return on; }
  void SetOn(bool v) { on = v; }
  double GetPrecise() const { return precise; }
  void SetPrecise(double v) { precise = v; }
  const Vector2& GetOffset() const { return offset; }
  void SetOffset(const Vector2& v) { offset = v; }
  const Vector3& GetPosition() const { return position; }
  void SetPosition(const Vector3& v) { position = v; }
  const Vector3& GetColour() const { return colour; }
  void SetColour(const Vector3& v) { colour = v; }
  const Vector4& GetPlane() const { return plane; }
  void SetPlane(const Vector4& v) { plane = v; }
  const Vector4& GetTint() const { return tint; }
  void SetTint(const Vector4& v) { tint = v; }
  const Quaternion& GetTurn() const { return turn; }
  void SetTurn(const Quaternion& v) { turn = v; }
  const Matrix4& GetMatrix() const { return matrix; }
  void SetMatrix(const Matrix4& v) { matrix = v; }
  const Transform& GetFrame() const { return frame; }
  void SetFrame(const Transform& v) { frame = v; }
  const std::string& GetLabel() const { return label; }
  void SetLabel(const std::string& v) { label = v; }
  const std::string& GetPicture() const { return picture; }
  void SetPicture(const std::string& v) { picture = v; }
  const std::string& GetFile() const { return file; }
  void SetFile(const std::string& v) { file = v; }
  Mode GetMode() const { return mode; }
  void SetMode(Mode v) { mode = v; }
  Leaf* GetTarget() const { return target; }
  void SetTarget(Leaf* v) { target = v; }
  Mesh* GetShape() const { return shape; }
  PickableSceneItem* GetPick() const { return pick; }
  void SetPick(PickableSceneItem* v) { pick = v; }
  void SetShape(Mesh* v) { shape = v; }
  void Nudge() { ++nudges; }
  void ScaleByFloat(float v) { scaledByFloat = v; }
  void ScaleByInt(int v) { scaledByInt = v; }

  float weight = 0.0f;
  int count = 0;
  bool on = false;
  double precise = 0.0;
  Vector2 offset;
  Vector3 position, colour;
  Vector4 plane, tint;
  Quaternion turn;
  Matrix4 matrix;
  Transform frame;
  std::string label, picture, file;
  Mode mode = Off;
  Leaf* target = nullptr;
  int32_t savedTargetId = 0;
  Mesh* shape = nullptr;
  PickableSceneItem* pick = nullptr;
  int nudges = 0;
  float scaledByFloat = 0.0f;
  int scaledByInt = 0;
  int propertyMapBuilds = 0;
};

class Node : public BranchSceneItem {
 public:
  explicit Node(AbstractSceneItemFactory& factory) : BranchSceneItem(factory) { ++LiveItems(); }
  ~Node() override {
    --LiveItems();
    DestroyedNames().push_back(GetInstanceName());
  }
  void OnChildAdded(SceneItem* child) override { hooks.push_back("added " + child->GetInstanceName()); }
  void OnChildRemoved(SceneItem* child) override { hooks.push_back("removed " + child->GetInstanceName()); }
  std::vector<std::string> hooks;
};

inline const std::string kLeafClsid = "{7D1E3C2A-0B4F-4E55-9A61-1C2D3E4F5A01}";
inline const std::string kNodeClsid = "{7D1E3C2A-0B4F-4E55-9A61-1C2D3E4F5A02}";
inline const std::string kGroupClsid = "{7D1E3C2A-0B4F-4E55-9A61-1C2D3E4F5A03}";

inline SceneItemFactory<Leaf>& LeafFactory() {
  static SceneItemFactory<Leaf> factory(SceneItemType::Extension, kLeafClsid, "Leaf", "Tests", 0);
  return factory;
}

inline SceneItemFactory<Node>& NodeFactory() {
  static SceneItemFactory<Node> factory(SceneItemType::Extension, kNodeClsid, "Node", "Tests",
                                        AbstractSceneItemFactory::IsBranch);
  return factory;
}

inline SceneItemFactory<Group>& GroupFactory() {
  static SceneItemFactory<Group> factory(SceneItemType::Group, kGroupClsid, "Group", "Tests",
                                         AbstractSceneItemFactory::IsBranch);
  return factory;
}

// A fresh SDK knowing the three test factories, and the live-item count at
// the start so a test can check that it ends with nothing leaked.
class ItemTest : public morvex::testing::CoreTest {
 protected:
  void SetUp() override {
    ResetSdk();
    liveAtStart = LiveItems();
    DestroyedNames().clear();
  }

  static void ResetSdk() {
    morvex::testing::ResetCore();
    SDK& sdk = SDK::GetInstance();
    sdk.RegisterFactory(LeafFactory());
    sdk.RegisterFactory(NodeFactory());
    sdk.RegisterFactory(GroupFactory());
  }

  static Leaf* NewLeaf(const std::string& name) {
    return static_cast<Leaf*>(SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, name, kLeafClsid));
  }
  static Node* NewNode(const std::string& name) {
    return static_cast<Node*>(SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, name, kNodeClsid));
  }

  int liveAtStart = 0;
};

// Counts the deliveries of an item signal and remembers the items it carried.
class SignalRecorder {
 public:
  SignalRecorder() : slot_(nullptr, "Record", {this, &SignalRecorder::Record}, false) {}
  void Listen(AbstractSceneItemSignal& signal) { signal.Connect(&slot_); }
  void Record(SceneItem& item) {
    items.push_back(&item);
    names.push_back(item.GetInstanceName());
  }
  std::vector<SceneItem*> items;
  std::vector<std::string> names;

 private:
  TypedSceneItemSlot<SceneItem&> slot_;
};

}  // namespace itemkit
