// Scene items on their own: the Find forms, typed by-name property values
// with their checked conversions, maps built once on first use, slot
// invocation by name, embedded items and their signals, destruction notices
// and clones.
#include "ItemTestKit.h"

#include <morvex/Mesh.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace morvex;
using namespace itemkit;

namespace {

std::vector<std::string> Names(const SceneItems& items) {
  std::vector<std::string> names;
  for (SceneItem* item : items) names.push_back(item->GetInstanceName());
  return names;
}

using SceneItemTest = ItemTest;

TEST_F(SceneItemTest, FindFormsSearchTheItemThenItsChildrenThroughTheTreeOnly) {
  // root { A, sub { B, A }, G }, the first A embeds E
  Node* root = NewNode("root");
  root->AddRef();
  Leaf* a = NewLeaf("A");
  Node* sub = NewNode("sub");
  Leaf* b = NewLeaf("B");
  Leaf* secondA = NewLeaf("A");
  SceneItem* g = SDK::GetInstance().CreateSceneItem(SceneItemType::Group, "G", "");
  root->InsertChildAtIndex(*a, -1);
  root->InsertChildAtIndex(*sub, -1);
  sub->InsertChildAtIndex(*b, -1);
  sub->InsertChildAtIndex(*secondA, -1);
  root->InsertChildAtIndex(*g, -1);
  Leaf* e = NewLeaf("E");
  a->AddEmbeddedItem(*e);

  struct ByName {
    std::string name;
    bool recursive;
    SceneItem* first;
    std::vector<std::string> all;
  };
  const std::vector<ByName> byName = {
      {"root", false, root, {"root"}}, {"A", false, a, {"A"}},   {"A", true, a, {"A", "A"}}, {"B", false, nullptr, {}},
      {"B", true, b, {"B"}},           {"E", true, nullptr, {}},  // embedded items are not in the tree
      {"missing", true, nullptr, {}},
  };
  for (const ByName& c : byName) {
    EXPECT_EQ(root->Find(c.name, c.recursive), c.first) << c.name << " " << c.recursive;
    SceneItems found;
    root->Find(c.name, found, c.recursive);
    EXPECT_EQ(Names(found), c.all) << c.name << " " << c.recursive;
  }
  SceneItems both;
  root->Find("A", both, true);
  EXPECT_EQ(both, (SceneItems{a, secondA}));

  struct ByType {
    SceneItemType type;
    std::string clsid;
    std::vector<std::string> found;
  };
  const std::vector<ByType> byType = {
      {SceneItemType::Undefined, "", {"root", "A", "sub", "B", "A", "G"}},
      {SceneItemType::Extension, "", {"root", "A", "sub", "B", "A"}},
      {SceneItemType::Undefined, kLeafClsid, {"A", "B", "A"}},
      {SceneItemType::Group, "", {"G"}},
      {SceneItemType::Group, kLeafClsid, {}},
      {SceneItemType::Camera, "", {}},
  };
  for (const ByType& c : byType) {
    SceneItems found;
    root->Find(c.type, c.clsid, found);
    EXPECT_EQ(Names(found), c.found) << static_cast<int>(c.type) << " " << c.clsid;
  }
  SceneItems fromSub;
  sub->Find(SceneItemType::Undefined, "", fromSub);
  EXPECT_EQ(Names(fromSub), (std::vector<std::string>{"sub", "B", "A"}));

  EXPECT_EQ(root->Find(secondA->GetId()), secondA);
  EXPECT_EQ(root->Find(root->GetId()), root);
  EXPECT_EQ(root->Find(e->GetId()), nullptr);
  EXPECT_EQ(sub->Find(a->GetId()), nullptr);
  root->Release();
  EXPECT_EQ(LiveItems(), liveAtStart);
}

// Each row sets one property of a fresh leaf; a row that needs a value in
// place first (to show it is kept or cleared) puts it there itself.
TEST_F(SceneItemTest, SettingByNameConvertsOnlyBetweenCompatibleTypes) {
  Leaf* other = NewLeaf("other");
  Node* node = NewNode("node");
  Transform frame(Vector3(1.0f, 2.0f, 3.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f), Vector3(2.0f));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<bool(SceneItem&)> set;
    bool accepted;
    std::function<bool(const Leaf&)> holds;
  };
  const std::vector<Case> cases = {
      {"float to FLOAT", [](SceneItem& i) { return i.SetPropertyValueByName("Weight", 2.5f); }, true,
       [](const Leaf& l) { return l.weight == 2.5f; }},
      {"float to INT truncates", [](SceneItem& i) { return i.SetPropertyValueByName("Count", 2.9f); }, true,
       [](const Leaf& l) { return l.count == 2; }},
      {"negative float to INT truncates toward zero",
       [](SceneItem& i) { return i.SetPropertyValueByName("Count", -2.9f); }, true,
       [](const Leaf& l) { return l.count == -2; }},
      {"NaN to INT",
       [=](SceneItem& i) {
         static_cast<Leaf&>(i).count = 5;
         return i.SetPropertyValueByName("Count", nan);
       },
       false, [](const Leaf& l) { return l.count == 5; }},
      {"float beyond int to INT",
       [](SceneItem& i) {
         static_cast<Leaf&>(i).count = 5;
         return i.SetPropertyValueByName("Count", 3.0e9f);
       },
       false, [](const Leaf& l) { return l.count == 5; }},
      {"float to DOUBLE", [](SceneItem& i) { return i.SetPropertyValueByName("Precise", 0.5f); }, true,
       [](const Leaf& l) { return l.precise == 0.5; }},
      {"float to ENUM", [](SceneItem& i) { return i.SetPropertyValueByName("Mode", 2.0f); }, true,
       [](const Leaf& l) { return l.mode == Leaf::Fast; }},
      {"float to BOOL", [](SceneItem& i) { return i.SetPropertyValueByName("On", 0.5f); }, true,
       [](const Leaf& l) { return l.on; }},
      {"int to FLOAT", [](SceneItem& i) { return i.SetPropertyValueByName("Weight", 3); }, true,
       [](const Leaf& l) { return l.weight == 3.0f; }},
      {"int to ENUM", [](SceneItem& i) { return i.SetPropertyValueByName("Mode", 1); }, true,
       [](const Leaf& l) { return l.mode == Leaf::Slow; }},
      {"int 0 to BOOL",
       [](SceneItem& i) {
         static_cast<Leaf&>(i).on = true;
         return i.SetPropertyValueByName("On", 0);
       },
       true, [](const Leaf& l) { return !l.on; }},
      {"bool to BOOL", [](SceneItem& i) { return i.SetPropertyValueByName("On", true); }, true,
       [](const Leaf& l) { return l.on; }},
      {"bool to FLOAT",
       [](SceneItem& i) {
         static_cast<Leaf&>(i).weight = 3.0f;
         return i.SetPropertyValueByName("Weight", false);
       },
       false, [](const Leaf& l) { return l.weight == 3.0f; }},
      {"vector3 to VECTOR3", [](SceneItem& i) { return i.SetPropertyValueByName("Position", Vector3(1, 2, 3)); }, true,
       [](const Leaf& l) { return l.position == Vector3(1, 2, 3); }},
      {"vector3 to RGB", [](SceneItem& i) { return i.SetPropertyValueByName("Colour", Vector3(0.5f)); }, true,
       [](const Leaf& l) { return l.colour == Vector3(0.5f); }},
      {"vector3 to VECTOR4", [](SceneItem& i) { return i.SetPropertyValueByName("Plane", Vector3(1)); }, false,
       [](const Leaf& l) { return l.plane == Vector4(0); }},
      {"vector4 to RGBA", [](SceneItem& i) { return i.SetPropertyValueByName("Tint", Vector4(1, 0, 0, 1)); }, true,
       [](const Leaf& l) { return l.tint == Vector4(1, 0, 0, 1); }},
      {"vector4 to VECTOR3",
       [](SceneItem& i) {
         static_cast<Leaf&>(i).position = Vector3(1, 2, 3);
         return i.SetPropertyValueByName("Position", Vector4(9));
       },
       false, [](const Leaf& l) { return l.position == Vector3(1, 2, 3); }},
      {"vector2", [](SceneItem& i) { return i.SetPropertyValueByName("Offset", Vector2(4, 5)); }, true,
       [](const Leaf& l) { return l.offset == Vector2(4, 5); }},
      {"quaternion", [](SceneItem& i) { return i.SetPropertyValueByName("Turn", Quaternion(0, 1, 0, 0)); }, true,
       [](const Leaf& l) { return l.turn == Quaternion(0, 1, 0, 0); }},
      {"matrix", [](SceneItem& i) { return i.SetPropertyValueByName("Matrix", Matrix4(2.0f)); }, true,
       [](const Leaf& l) { return l.matrix == Matrix4(2.0f); }},
      {"transform", [&](SceneItem& i) { return i.SetPropertyValueByName("Frame", frame); }, true,
       [](const Leaf& l) { return l.frame.Position() == Vector3(1, 2, 3); }},
      {"matrix to TRANSFORM",
       [](SceneItem& i) {
         static_cast<Leaf&>(i).frame.Position(Vector3(1, 2, 3));
         return i.SetPropertyValueByName("Frame", Matrix4(1.0f));
       },
       false, [](const Leaf& l) { return l.frame.Position() == Vector3(1, 2, 3); }},
      {"string to STRING", [](SceneItem& i) { return i.SetPropertyValueByName("Label", tstring("text")); }, true,
       [](const Leaf& l) { return l.label == "text"; }},
      {"text literal to STRING", [](SceneItem& i) { return i.SetPropertyValueByName("Label", "literal"); }, true,
       [](const Leaf& l) { return l.label == "literal"; }},
      {"text literal to BOOL",
       [](SceneItem& i) {
         static_cast<Leaf&>(i).on = true;
         return i.SetPropertyValueByName("On", "false");
       },
       false, [](const Leaf& l) { return l.on; }},
      {"string to TEXTURE", [](SceneItem& i) { return i.SetPropertyValueByName("Picture", tstring("p.png")); }, true,
       [](const Leaf& l) { return l.picture == "p.png"; }},
      {"string to FILE_PATH", [](SceneItem& i) { return i.SetPropertyValueByName("File", tstring("a.txt")); }, true,
       [](const Leaf& l) { return l.file == "a.txt"; }},
      {"string to FLOAT",
       [](SceneItem& i) {
         static_cast<Leaf&>(i).weight = 3.0f;
         return i.SetPropertyValueByName("Weight", tstring("1"));
       },
       false, [](const Leaf& l) { return l.weight == 3.0f; }},
      {"item of the property's class",
       [=](SceneItem& i) { return i.SetPropertyValueByName("Target", static_cast<SceneItem*>(other)); }, true,
       [=](const Leaf& l) { return l.target == other; }},
      {"item of another class is ignored",
       [=](SceneItem& i) {
         static_cast<Leaf&>(i).target = other;
         return i.SetPropertyValueByName("Target", static_cast<SceneItem*>(node));
       },
       true, [=](const Leaf& l) { return l.target == other; }},
      {"null item clears",
       [=](SceneItem& i) {
         static_cast<Leaf&>(i).target = other;
         return i.SetPropertyValueByName("Target", static_cast<SceneItem*>(nullptr));
       },
       true, [](const Leaf& l) { return l.target == nullptr; }},
      {"item to FLOAT",
       [=](SceneItem& i) {
         static_cast<Leaf&>(i).weight = 3.0f;
         return i.SetPropertyValueByName("Weight", static_cast<SceneItem*>(other));
       },
       false, [](const Leaf& l) { return l.weight == 3.0f; }},
      {"mesh to MESH", [](SceneItem& i) { return i.SetPropertyValueByName("Shape", static_cast<Mesh*>(nullptr)); },
       true, [](const Leaf& l) { return l.shape == nullptr; }},
      {"mesh to item",
       [=](SceneItem& i) {
         static_cast<Leaf&>(i).target = other;
         return i.SetPropertyValueByName("Target", static_cast<Mesh*>(nullptr));
       },
       false, [=](const Leaf& l) { return l.target == other; }},
      {"the base Name", [](SceneItem& i) { return i.SetPropertyValueByName("Name", tstring("renamed")); }, true,
       [](const Leaf& l) { return l.GetInstanceName() == "renamed"; }},
      {"unknown name", [](SceneItem& i) { return i.SetPropertyValueByName("Nope", 1.0f); }, false,
       [](const Leaf&) { return true; }},
      {"null name", [](SceneItem& i) { return i.SetPropertyValueByName(static_cast<const char*>(nullptr), 1.0f); },
       false, [](const Leaf&) { return true; }},
      {"by std::string name", [](SceneItem& i) { return i.SetPropertyValueByName(std::string("Count"), 11); }, true,
       [](const Leaf& l) { return l.count == 11; }},
  };
  for (const Case& c : cases) {
    Leaf* leaf = NewLeaf("leaf");
    EXPECT_EQ(c.set(*leaf), c.accepted) << c.what;
    EXPECT_TRUE(c.holds(*leaf)) << c.what;
    delete leaf;
  }
  delete other;
  delete node;
}

TEST_F(SceneItemTest, GettingByNameMirrorsTheConversions) {
  Leaf* leaf = NewLeaf("leaf");
  leaf->weight = 2.75f;
  leaf->count = 7;
  leaf->on = true;
  leaf->precise = 1e300;
  leaf->mode = Leaf::Fast;
  leaf->colour = Vector3(0.25f);
  leaf->plane = Vector4(1, 2, 3, 4);
  leaf->file = "f.txt";
  leaf->picture = "p.png";
  leaf->label = "label";
  leaf->target = leaf;
  leaf->frame.Position(Vector3(5, 6, 7));

  float f = -1;
  EXPECT_TRUE(leaf->GetPropertyValueByName("Count", f));
  EXPECT_EQ(f, 7.0f);
  EXPECT_TRUE(leaf->GetPropertyValueByName("Mode", f));
  EXPECT_EQ(f, 2.0f);
  EXPECT_TRUE(leaf->GetPropertyValueByName("On", f));
  EXPECT_EQ(f, 1.0f);
  f = -1;
  EXPECT_FALSE(leaf->GetPropertyValueByName("Precise", f));  // no float holds 1e300
  EXPECT_FALSE(leaf->GetPropertyValueByName("Label", f));
  EXPECT_EQ(f, -1.0f);

  int i = -1;
  EXPECT_TRUE(leaf->GetPropertyValueByName("Weight", i));
  EXPECT_EQ(i, 2);
  EXPECT_FALSE(leaf->GetPropertyValueByName("Precise", i));
  leaf->weight = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(leaf->GetPropertyValueByName("Weight", i));
  EXPECT_EQ(i, 2);

  bool b = false;
  EXPECT_TRUE(leaf->GetPropertyValueByName("On", b));
  EXPECT_TRUE(b);
  EXPECT_FALSE(leaf->GetPropertyValueByName("Count", b));

  Vector3 v3;
  EXPECT_TRUE(leaf->GetPropertyValueByName("Colour", v3));
  EXPECT_EQ(v3, Vector3(0.25f));
  EXPECT_FALSE(leaf->GetPropertyValueByName("Plane", v3));
  Vector4 v4;
  EXPECT_TRUE(leaf->GetPropertyValueByName("Plane", v4));
  EXPECT_EQ(v4, Vector4(1, 2, 3, 4));
  Transform frame;
  EXPECT_TRUE(leaf->GetPropertyValueByName("Frame", frame));
  EXPECT_EQ(frame.Position(), Vector3(5, 6, 7));

  tstring text;
  EXPECT_TRUE(leaf->GetPropertyValueByName("File", text));
  EXPECT_EQ(text, "f.txt");
  EXPECT_TRUE(leaf->GetPropertyValueByName("Picture", text));
  EXPECT_EQ(text, "p.png");
  EXPECT_TRUE(leaf->GetPropertyValueByName(std::string("Label"), text));
  EXPECT_EQ(text, "label");
  EXPECT_FALSE(leaf->GetPropertyValueByName("Weight", text));
  EXPECT_FALSE(leaf->GetPropertyValueByName(static_cast<const char*>(nullptr), text));

  SceneItem* item = nullptr;
  EXPECT_TRUE(leaf->GetPropertyValueByName("Target", &item));
  EXPECT_EQ(item, leaf);
  EXPECT_FALSE(leaf->GetPropertyValueByName("Target", static_cast<SceneItem**>(nullptr)));
  EXPECT_FALSE(leaf->GetPropertyValueByName("Weight", &item));
  Mesh shape;
  leaf->shape = &shape;
  Mesh* mesh = nullptr;
  EXPECT_TRUE(leaf->GetPropertyValueByName("Shape", &mesh));
  EXPECT_EQ(mesh, &shape);
  EXPECT_FALSE(leaf->GetPropertyValueByName("Shape", static_cast<Mesh**>(nullptr)));
  delete leaf;
}

TEST_F(SceneItemTest, PickableReferencesAcceptPickablesAndNull) {
  SceneItemFactory<PickableSceneItem> factory(SceneItemType::Extension, "{pickable}", "Pickable", "Tests",
                                              AbstractSceneItemFactory::IsPickableSceneItem);
  Leaf* leaf = NewLeaf("leaf");
  PickableSceneItem* pickable = static_cast<PickableSceneItem*>(factory.Create());
  PickableSceneItem* out = nullptr;

  EXPECT_TRUE(leaf->SetPropertyValueByName("Pick", pickable));
  EXPECT_EQ(leaf->pick, pickable);
  EXPECT_TRUE(leaf->GetPropertyValueByName("Pick", &out));
  EXPECT_EQ(out, pickable);
  EXPECT_TRUE(leaf->SetPropertyValueByName("Target", pickable));  // not a Leaf: the property ignores it
  EXPECT_EQ(leaf->target, nullptr);

  leaf->target = leaf;  // a reference to a non-pickable is no pickable
  out = pickable;
  EXPECT_FALSE(leaf->GetPropertyValueByName("Target", &out));
  EXPECT_EQ(out, pickable);
  EXPECT_FALSE(leaf->GetPropertyValueByName("Pick", static_cast<PickableSceneItem**>(nullptr)));
  EXPECT_FALSE(leaf->SetPropertyValueByName("Weight", pickable));

  EXPECT_TRUE(leaf->SetPropertyValueByName("Pick", static_cast<PickableSceneItem*>(nullptr)));
  EXPECT_EQ(leaf->pick, nullptr);
  EXPECT_TRUE(leaf->GetPropertyValueByName("Pick", &out));
  EXPECT_EQ(out, nullptr);
  delete pickable;
  delete leaf;
}

TEST_F(SceneItemTest, MapsAreBuiltOnceOnFirstUse) {
  SceneItem* created = LeafFactory().Create();
  auto* leaf = static_cast<Leaf*>(created);
  EXPECT_EQ(leaf->propertyMapBuilds, 0);  // never in the constructor
  ASSERT_NE(leaf->GetPropertyByName("Weight"), nullptr);
  EXPECT_EQ(leaf->GetPropertyByName("Colour", AbstractProperty::RGB)->GetName(), "Colour");
  EXPECT_EQ(leaf->GetPropertyByName("Colour", AbstractProperty::VECTOR3), nullptr);
  EXPECT_EQ(leaf->GetPropertyAtIndex(0)->GetName(), "Name");
  EXPECT_EQ(leaf->GetPropertyAtIndex(leaf->GetCountOfProperties()), nullptr);
  EXPECT_EQ(leaf->GetPropertyAtIndex(-1), nullptr);
  float f;
  leaf->GetPropertyValueByName("Weight", f);
  leaf->EnsureMaps();
  EXPECT_EQ(leaf->GetProperties().size(), 20u);
  EXPECT_EQ(leaf->propertyMapBuilds, 1);

  EXPECT_EQ(leaf->GetSignalCount(), 3);
  EXPECT_EQ(leaf->GetSignalByName("AboutToBeDestroyed", AbstractProperty::SCENE_ITEM_DERIVED),
            &leaf->onAboutToBeDestroyed_);
  EXPECT_EQ(leaf->GetSignalAtIndex(1), &leaf->onEmbeddedItemAdded_);
  EXPECT_EQ(leaf->GetSignalAtIndex(3), nullptr);

  EXPECT_EQ(leaf->GetSlotCount(), 4);
  EXPECT_EQ(leaf->GetSlotByName("Scale")->GetName(), "Scale(float)");
  EXPECT_EQ(leaf->GetSlotByName("Scale", AbstractProperty::INT)->GetName(), "Scale(int)");
  EXPECT_EQ(leaf->GetSlotByName("Scale(int)")->GetName(), "Scale(int)");
  EXPECT_EQ(leaf->GetSlotByName("Scal"), nullptr);
  EXPECT_EQ(leaf->GetSlotByName("Scale(double)"), nullptr);
  Slots voids;
  leaf->GetSlotsByType(AbstractProperty::Void, voids);
  ASSERT_EQ(voids.size(), 1u);
  EXPECT_EQ(voids[0]->GetName(), "Nudge(void)");
  delete created;
}

TEST_F(SceneItemTest, ListsSetFromOutsideAreNeitherFreedNorRequired) {
  Leaf* leaf = NewLeaf("leaf");
  PROPERTIES outside;
  TypedProperty<float> extra("Extra", {leaf, &Leaf::GetWeight}, {leaf, &Leaf::SetWeight});
  outside.push_back(&extra);
  leaf->properties_ = &outside;
  EXPECT_TRUE(leaf->SetPropertyValueByName("Extra", 4.0f));
  EXPECT_EQ(leaf->weight, 4.0f);
  EXPECT_FALSE(leaf->SetPropertyValueByName("Weight", 1.0f));  // not in the list in use

  leaf->properties_ = nullptr;
  leaf->signals_ = nullptr;
  leaf->slots_ = nullptr;
  EXPECT_EQ(leaf->GetCountOfProperties(), 0);
  EXPECT_TRUE(leaf->GetProperties().empty());
  EXPECT_EQ(leaf->GetPropertyByName("Name"), nullptr);
  EXPECT_EQ(leaf->GetSignalCount(), 0);
  EXPECT_TRUE(leaf->GetSlots().empty());
  leaf->InvokeVoidSlot("Nudge");
  EXPECT_EQ(leaf->nudges, 0);
  delete leaf;
  EXPECT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0]->GetName(), "Extra");
}

TEST_F(SceneItemTest, InvokeFindsTheSlotOfTheNameAndArgumentType) {
  Leaf* leaf = NewLeaf("leaf");
  leaf->InvokeIntSlot("Scale", 3);
  EXPECT_EQ(leaf->scaledByInt, 3);
  EXPECT_EQ(leaf->scaledByFloat, 0.0f);
  leaf->InvokeFloatSlot("Scale", 1.5f);
  EXPECT_EQ(leaf->scaledByFloat, 1.5f);
  leaf->InvokeFloatSlot("Scale(float)", 2.5f);
  EXPECT_EQ(leaf->scaledByFloat, 2.5f);
  leaf->InvokeIntSlot("Scale(float)", 9);  // the full name says float
  EXPECT_EQ(leaf->scaledByInt, 3);
  leaf->InvokeDoubleSlot("Scale", 8.0);  // no double slot
  EXPECT_EQ(leaf->scaledByFloat, 2.5f);
  leaf->InvokeVoidSlot("Nudge");
  leaf->InvokeVoidSlot("Nudge(void)");
  leaf->InvokeVoidSlot("Scale");
  leaf->InvokeVoidSlot(nullptr);
  EXPECT_EQ(leaf->nudges, 2);
  leaf->InvokeVector3Slot("Move", Vector3(1, 2, 3));
  EXPECT_EQ(leaf->position, Vector3(1, 2, 3));
  leaf->InvokeVector4Slot("Move", Vector4(9));
  leaf->InvokeVector2Slot("Move", Vector2(9));
  EXPECT_EQ(leaf->position, Vector3(1, 2, 3));
  delete leaf;
}

TEST_F(SceneItemTest, EmbeddedItemsAreHeldAndAnnounced) {
  Leaf* owner = NewLeaf("owner");
  owner->AddRef();
  SignalRecorder added, removed;
  added.Listen(owner->onEmbeddedItemAdded_);
  removed.Listen(owner->onEmbeddedItemRemoved_);
  Leaf* first = NewLeaf("first");
  Leaf* second = NewLeaf("second");

  owner->AddEmbeddedItem(*first);
  owner->AddEmbeddedItem(*second);
  owner->AddEmbeddedItem(*first);  // already embedded here
  owner->AddEmbeddedItem(*owner);
  first->AddEmbeddedItem(*owner);  // would embed the owner in its own item
  EXPECT_EQ(added.items, (std::vector<SceneItem*>{first, second}));
  EXPECT_EQ(first->ReferenceCount(), 1);
  EXPECT_EQ(first->GetEmbeddedParent(), owner);
  EXPECT_TRUE(first->GetIsEmbeddedItem());
  EXPECT_FALSE(first->HasEmbeddedItems());
  EXPECT_EQ(owner->GetEmbeddedItemCount(), 2);
  EXPECT_EQ(owner->GetEmbeddedItemAtIndex(2), nullptr);
  EXPECT_FALSE(owner->HasSceneManageableEmbeddedItems());

  // The removal is announced while the item still lives, then it is released.
  owner->RemoveEmbeddedItem(*first);
  EXPECT_EQ(removed.names, (std::vector<std::string>{"first"}));
  EXPECT_EQ(DestroyedNames(), (std::vector<std::string>{"first"}));
  owner->RemoveEmbeddedItem(*owner);  // not embedded: nothing
  EXPECT_EQ(removed.names.size(), 1u);

  // Moving to another owner leaves the first.
  Leaf* other = NewLeaf("other");
  other->AddRef();
  other->AddEmbeddedItem(*second);
  EXPECT_EQ(owner->GetEmbeddedItemCount(), 0);
  EXPECT_EQ(second->GetEmbeddedParent(), other);
  EXPECT_EQ(second->ReferenceCount(), 1);

  // An embedded item deleted directly leaves its owner's list.
  Leaf* doomed = NewLeaf("doomed");
  other->AddEmbeddedItem(*doomed);
  delete doomed;
  EXPECT_EQ(other->GetEmbeddedItemCount(), 1);

  // The owner's destruction releases what it embeds.
  Leaf* keeper = NewLeaf("kept");
  other->AddEmbeddedItem(*keeper);
  keeper->AddRef();
  other->Release();
  EXPECT_EQ(keeper->GetEmbeddedParent(), nullptr);
  EXPECT_EQ(keeper->ReferenceCount(), 1);
  keeper->Release();
  owner->Release();
  EXPECT_EQ(LiveItems(), liveAtStart);
}

TEST_F(SceneItemTest, DestructionIsAnnouncedOnceAndTheSdkForgetsTheItem) {
  SDK& sdk = SDK::GetInstance();
  SignalRecorder notices;

  Leaf* released = NewLeaf("released");
  notices.Listen(released->onAboutToBeDestroyed_);
  sdk.RegisterSceneItem(*released);
  const int releasedId = released->GetId();
  released->AddRef();
  released->Release();
  EXPECT_EQ(notices.names, (std::vector<std::string>{"released"}));
  EXPECT_EQ(sdk.GetRegisteredSceneItem(releasedId), nullptr);

  // Queued for a later release, then deleted before the frame drains the queue.
  Leaf* deleted = NewLeaf("deleted");
  notices.Listen(deleted->onAboutToBeDestroyed_);
  deleted->AddRef();
  deleted->ReleaseLater();
  delete deleted;
  EXPECT_EQ(notices.names, (std::vector<std::string>{"released", "deleted"}));
  Node* scene = NewNode("scene");
  scene->AddRef();
  sdk.Update(*scene, 10.0);
  EXPECT_EQ(DestroyedNames(), (std::vector<std::string>{"released", "deleted"}));
  scene->Release();

  Leaf* kept = NewLeaf("kept");
  kept->SetDestroyWhenReleased(false);
  kept->AddRef();
  kept->Release();
  EXPECT_EQ(kept->ReferenceCount(), 0);
  EXPECT_EQ(LiveItems(), liveAtStart + 1);
  delete kept;
  EXPECT_EQ(LiveItems(), liveAtStart);
}

TEST_F(SceneItemTest, CloneCopiesNameFlagsAndFieldsButNotIdentityOrPlace) {
  Node* parent = NewNode("parent");
  parent->AddRef();
  Leaf* leaf = NewLeaf("leaf");
  parent->InsertChildAtIndex(*leaf, -1);
  leaf->weight = 3.5f;
  leaf->SetIsStockObject(true);
  leaf->SetShouldRenderEmbeddedItems(false);
  leaf->SetShouldSerializeEmbeddedItems(true);

  SceneItem* copy = leaf->Clone();
  auto* leafCopy = dynamic_cast<Leaf*>(copy);
  ASSERT_NE(leafCopy, nullptr);
  EXPECT_EQ(copy->GetInstanceName(), "leaf");
  EXPECT_NE(copy->GetId(), leaf->GetId());
  EXPECT_EQ(copy->ReferenceCount(), 0);
  EXPECT_EQ(copy->GetParent(), nullptr);
  EXPECT_TRUE(copy->GetIsStockObject());
  EXPECT_FALSE(copy->GetShouldRenderEmbeddedItems());
  EXPECT_TRUE(copy->GetShouldSerializeEmbeddedItems());
  EXPECT_EQ(leafCopy->weight, 3.5f);
  EXPECT_EQ(leafCopy->propertyMapBuilds, 1);
  EXPECT_EQ(&copy->GetFactory(), &LeafFactory());
  EXPECT_TRUE(*leaf == *leaf);
  EXPECT_FALSE(*copy == *leaf);
  delete copy;
  parent->Release();
  EXPECT_EQ(LiveItems(), liveAtStart);
}

}  // namespace
