// The primitive items as the editor and scripts see them: property lists,
// setters that only mark the mesh, signals and slots, and assignment.
#include "CoreTest.h"
#include "support/GeometryTestKit.h"

#include <Geometry/Cylinder.h>
#include <Geometry/Disk.h>
#include <Geometry/Sphere.h>
#include <Geometry/Torus.h>

#include <morvex/MeshManager.h>
#include <morvex/NullRenderer.h>
#include <morvex/Property.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace geometrytest;
using morvex::AbstractProperty;
using morvex::Mesh;
using morvex::MeshManager;
using morvex::SceneItem;

namespace {

// Shows the rebuild mark and the mesh held without triggering a build.
template <class T>
class Probe : public T {
 public:
  using T::T;
  bool Marked() const { return this->GetMeshNeedsRebuilding(); }
  Mesh* Held() const { return this->mesh_; }
};

class PrimitiveItemTest : public morvex::testing::CoreTest {};

struct PropertyRow {
  std::string name;
  AbstractProperty::Type type;
  float value;  // the default, read through the property
};

struct ClassRow {
  const char* clsid;
  std::vector<PropertyRow> properties;
};

const std::vector<ClassRow>& Classes() {
  static const std::vector<ClassRow> rows = {
      {kSphereId,
       {{"Radius", AbstractProperty::FLOAT, 1.0f},
        {"Slices", AbstractProperty::INT, 10},
        {"Stacks", AbstractProperty::INT, 10}}},
      {kCylinderId,
       {{"BaseRadius", AbstractProperty::FLOAT, 1.0f},
        {"TopRadius", AbstractProperty::FLOAT, 1.0f},
        {"Length", AbstractProperty::FLOAT, 5.0f},
        {"Slices", AbstractProperty::INT, 10},
        {"Stacks", AbstractProperty::INT, 10}}},
      {kTorusId,
       {{"MajorRadius", AbstractProperty::FLOAT, 2.0f},
        {"MinorRadius", AbstractProperty::FLOAT, 1.0f},
        {"NumMajor", AbstractProperty::INT, 10},
        {"NumMinor", AbstractProperty::INT, 10}}},
      {kDiskId,
       {{"InnerRadius", AbstractProperty::FLOAT, 2.0f},
        {"OuterRadius", AbstractProperty::FLOAT, 1.0f},
        {"Stacks", AbstractProperty::INT, 10},
        {"Slices", AbstractProperty::INT, 10}}},
  };
  return rows;
}

std::vector<std::string> PropertyNames(SceneItem& item) {
  std::vector<std::string> names;
  for (AbstractProperty* p : item.GetProperties()) names.push_back(p->GetName());
  return names;
}

TEST_F(PrimitiveItemTest, PropertiesFollowTheBaseInOrderWithTheirTypesAndDefaults) {
  morvex::PrefabricatedMesh plain(FactoryOf(kSphereId));
  const std::vector<std::string> baseNames = PropertyNames(plain);
  ASSERT_FALSE(baseNames.empty());

  for (const ClassRow& row : Classes()) {
    SCOPED_TRACE(row.clsid);
    auto item = MakeItem(row.clsid);
    const morvex::PROPERTIES& properties = item->GetProperties();
    ASSERT_EQ(properties.size(), baseNames.size() + row.properties.size());
    for (size_t i = 0; i < baseNames.size(); ++i) EXPECT_EQ(properties[i]->GetName(), baseNames[i]);
    for (size_t i = 0; i < row.properties.size(); ++i) {
      const PropertyRow& expected = row.properties[i];
      AbstractProperty* property = properties[baseNames.size() + i];
      EXPECT_EQ(property->GetName(), expected.name);
      EXPECT_EQ(property->GetType(), expected.type) << expected.name;
      if (expected.type == AbstractProperty::FLOAT) {
        auto* typed = dynamic_cast<morvex::TypedProperty<float, AbstractProperty::FLOAT>*>(property);
        ASSERT_NE(typed, nullptr) << expected.name;
        EXPECT_EQ(typed->GetValue(), expected.value) << expected.name;
      } else {
        auto* typed = dynamic_cast<morvex::TypedProperty<int, AbstractProperty::INT>*>(property);
        ASSERT_NE(typed, nullptr) << expected.name;
        EXPECT_EQ(typed->GetValue(), static_cast<int>(expected.value)) << expected.name;
      }
    }
  }
}

TEST_F(PrimitiveItemTest, NoSignalOrSlotOfTheirOwn) {
  morvex::PrefabricatedMesh plain(FactoryOf(kSphereId));
  std::vector<std::string> baseSignals, baseSlots;
  for (auto* s : plain.GetSignals()) baseSignals.push_back(s->GetName());
  for (auto* s : plain.GetSlots()) baseSlots.push_back(s->GetName());
  for (const ClassRow& row : Classes()) {
    SCOPED_TRACE(row.clsid);
    auto item = MakeItem(row.clsid);
    std::vector<std::string> signals, slots;
    for (auto* s : item->GetSignals()) signals.push_back(s->GetName());
    for (auto* s : item->GetSlots()) slots.push_back(s->GetName());
    EXPECT_EQ(signals, baseSignals);
    EXPECT_EQ(slots, baseSlots);
  }
}

TEST_F(PrimitiveItemTest, AnItemWithoutAPropertyListBuildsNoProperties) {
  for (const ClassRow& row : Classes()) {
    SCOPED_TRACE(row.clsid);
    morvex::RCPtr<SceneItem> item(FactoryOf(row.clsid).Create());
    item->properties_ = nullptr;
    EXPECT_EQ(item->GetCountOfProperties(), 0);
  }
}

TEST_F(PrimitiveItemTest, SettersStoreAnyValueAndOnlyMarkTheMesh) {
  Probe<Geometry::Cylinder> cylinder(FactoryOf(kCylinderId));
  EXPECT_TRUE(cylinder.Marked()) << "a new item has no mesh yet";
  EXPECT_EQ(cylinder.Held(), nullptr) << "construction must not build";
  cylinder.GetMesh();
  EXPECT_FALSE(cylinder.Marked());

  const std::vector<std::pair<const char*, std::function<void()>>> setters = {
      {"same stacks", [&] { cylinder.SetStacks(10); }},
      {"stacks 0", [&] { cylinder.SetStacks(0); }},
      {"stacks -3", [&] { cylinder.SetStacks(-3); }},
      {"negative length", [&] { cylinder.SetLength(-2.0f); }},
      {"slices through the property", [&] { cylinder.SetPropertyValueByName("Slices", 24); }},
  };
  for (const auto& setter : setters) {
    SCOPED_TRACE(setter.first);
    Mesh* built = cylinder.GetMesh();
    setter.second();
    EXPECT_TRUE(cylinder.Marked());
    EXPECT_EQ(cylinder.Held(), built) << "the setter built the mesh itself";
  }
  EXPECT_EQ(cylinder.GetStacks(), -3);
  EXPECT_EQ(cylinder.GetLength(), -2.0f);
  int shownStacks = 0;
  EXPECT_TRUE(cylinder.GetPropertyValueByName("Stacks", shownStacks));
  EXPECT_EQ(shownStacks, -3);
  EXPECT_EQ(cylinder.GetSlices(), 24);

  // The next draw rebuilds from the values set.
  morvex::NullRenderer renderer;
  cylinder.RenderEnqueue(0.0, renderer);
  EXPECT_FALSE(cylinder.Marked());
  ASSERT_NE(cylinder.Held(), nullptr);
  EXPECT_EQ(cylinder.Held()->GetName(), "Cylinder(1,1,-2,24,-3)");
}

// Makes a source item of each class with parameters unlike the defaults.
struct AssignmentRow {
  const char* clsid;
  std::function<void(SceneItem&)> setUp;
  const char* meshName;
};

TEST_F(PrimitiveItemTest, AssignmentAndCloningCarryTheParametersAndRebuild) {
  const std::vector<AssignmentRow> rows = {
      {kSphereId,
       [](SceneItem& i) {
         auto& s = *Geometry::CastSceneItemToSphere(&i);
         s.SetRadius(3.0f);
         s.SetSlices(7);
         s.SetStacks(5);
       },
       "Sphere(3,7,5)"},
      {kCylinderId,
       [](SceneItem& i) {
         auto& c = *Geometry::CastSceneItemToCylinder(&i);
         c.SetBaseRadius(2.0f);
         c.SetTopRadius(0.5f);
         c.SetLength(4.0f);
         c.SetSlices(9);
         c.SetStacks(3);
       },
       "Cylinder(2,0.5,4,9,3)"},
      {kTorusId,
       [](SceneItem& i) {
         auto& t = *Geometry::CastSceneItemToTorus(&i);
         t.SetMajorRadius(5.0f);
         t.SetMinorRadius(0.25f);
         t.SetNumMajor(12);
         t.SetNumMinor(6);
       },
       "Torus(5,0.25,12,6)"},
      {kDiskId,
       [](SceneItem& i) {
         auto& d = *Geometry::CastSceneItemToDisk(&i);
         d.SetInnerRadius(0.5f);
         d.SetOuterRadius(4.0f);
         d.SetStacks(2);
         d.SetSlices(8);
       },
       "Disk(0.5,4,2,8)"},
  };
  for (const AssignmentRow& row : rows) {
    SCOPED_TRACE(row.meshName);
    auto source = MakeItem(row.clsid);
    row.setUp(*source);
    source->SetInstanceName("source");

    auto target = MakeItem(row.clsid);
    Mesh* stale = target->GetMesh();
    static_cast<SceneItem&>(*target) = static_cast<const SceneItem&>(*source);
    EXPECT_EQ(target->GetInstanceName(), "source");
    EXPECT_NE(target->GetMesh(), nullptr);
    if (target->GetMesh() == nullptr) continue;
    EXPECT_NE(target->GetMesh(), stale) << "the assigned item kept the mesh of its old parameters";
    EXPECT_EQ(target->GetMesh()->GetName(), row.meshName);
    EXPECT_EQ(SaveRecord(*target).size(), SaveRecord(*source).size());

    morvex::RCPtr<SceneItem> clone(source->Clone());
    auto* cloneMesh = dynamic_cast<morvex::PrefabricatedMesh*>(clone.get());
    EXPECT_NE(cloneMesh, nullptr);
    if (cloneMesh == nullptr) continue;
    EXPECT_EQ(cloneMesh->GetMesh(), source->GetMesh()) << "a clone shares its source's mesh";
  }
}

TEST_F(PrimitiveItemTest, AssignmentFromAnotherClassOrItselfChangesNothing) {
  auto sphere = MakeItem(kSphereId);
  Geometry::CastSceneItemToSphere(sphere.get())->SetRadius(4.0f);
  sphere->SetInstanceName("sphere");
  Mesh* mesh = sphere->GetMesh();
  const std::vector<unsigned char> before = SaveRecord(*sphere);

  auto torus = MakeItem(kTorusId);
  torus->SetInstanceName("torus");
  static_cast<SceneItem&>(*sphere) = static_cast<const SceneItem&>(*torus);
  EXPECT_EQ(SaveRecord(*sphere), before);
  EXPECT_EQ(sphere->GetMesh(), mesh);

  SceneItem& self = *sphere;
  self = static_cast<const SceneItem&>(*sphere);
  EXPECT_EQ(SaveRecord(*sphere), before);
  EXPECT_EQ(sphere->GetMesh(), mesh);
}

}  // namespace
