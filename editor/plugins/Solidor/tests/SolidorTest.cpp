// The boolean tools: Enter over the picked items makes a shared mesh named
// after the sources, holding the real union, difference or intersection,
// and a mesh instance showing it beside the first item; "Replace" removes
// the sources. Refusals and failures change nothing.
#include "CoreTest.h"
#include "EditorHost.h"
#include "ModuleDirectory.h"

#include <morvexeditorlib/VantrelPlugin.h>
#include <morvexeditorlib/VantrelTool.h>

#include <Geometry/Sphere.h>

#include <morvex/BoxSceneItem.h>
#include <morvex/Group.h>
#include <morvex/Light.h>
#include <morvex/Mesh.h>
#include <morvex/MeshInstance.h>
#include <morvex/MeshManager.h>
#include <morvex/PickableManager.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemPluginManager.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using morvex::Vector3;

using morvex::testing::ModulePath;

// The volume a closed mesh encloses, from its triangles.
double Volume(const morvex::Mesh& mesh) {
  double volume = 0.0;
  const auto& v = mesh.GetVertices();
  for (const morvex::Face& f : mesh.GetFaces()) {
    const glm::dvec3 a(v[f[0]].Position()), b(v[f[1]].Position()), c(v[f[2]].Position());
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return volume;
}

class SolidorTest : public morvex::testing::CoreTest {
 protected:
  void SetUp() override {
    EnsureApplication();
    CoreTest::SetUp();
    morvex::SDK::GetInstance().GetSceneItemPluginManager()->Load(ModulePath("Geometry"));
    host_ = std::make_unique<EditorHost>(QString::fromStdString(ModulePath("Solidor")));
  }
  void TearDown() override {
    host_.reset();
    CoreTest::TearDown();
    morvex::SDK::GetInstance().GetSceneItemPluginManager()->UnloadAll();
  }

  EditorHost& Host() { return *host_; }
  morvex::SceneItem& Scene() { return *morvex::SDK::GetInstance().GetScene(); }

  // Items are placed by their transforms and built at once, as a drawn frame would.
  Geometry::Sphere& AddSphere(float radius, const Vector3& at, morvex::SceneItem* parent = nullptr) {
    auto* sphere = dynamic_cast<Geometry::Sphere*>(morvex::SDK::GetInstance().CreateSceneItem(
        morvex::SceneItemType::Extension, "", "{832c4567-b5b9-458d-8cd2-459e9d19b508}"));
    sphere->SetRadius(radius);
    sphere->SetSlices(24);
    sphere->SetStacks(12);
    sphere->SetTransformPosition(at);
    (parent ? *parent : Scene()).InsertChildAtIndex(*sphere, -1);
    sphere->GetBoundedObject();
    return *sphere;
  }
  morvex::BoxSceneItem& AddBox(const Vector3& at, morvex::SceneItem* parent = nullptr) {
    auto* box = static_cast<morvex::BoxSceneItem*>(
        morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::BoxSceneItem));
    box->SetMin(Vector3(-1.0f));
    box->SetMax(Vector3(1.0f));
    box->SetTransformPosition(at);
    (parent ? *parent : Scene()).InsertChildAtIndex(*box, -1);
    box->GetBoundedObject();
    return *box;
  }
  void Pick(std::initializer_list<morvex::PickableSceneItem*> items) {
    morvex::PickableManager& manager = morvex::PickableManager::GetInstance();
    manager.ClearPicked();
    for (morvex::PickableSceneItem* item : items) manager.DoPick(item, true, false);
  }
  void Enter(const QString& tool) {
    VantrelTool& t = Host().Tool(tool);
    Host().Activate(&t);
    Host().KeyDown(Qt::Key_Return);
    Host().KeyUp(Qt::Key_Return);
  }
  void TickReplace(const QString& tool) {
    auto* options = Host().ConfigurationWidget(Host().Tool(tool));
    options->findChild<QCheckBox*>()->setChecked(true);
  }
  // The mesh instances the editor was asked to add, in order.
  std::vector<morvex::MeshInstance*> Added() {
    std::vector<morvex::MeshInstance*> added;
    for (const Vantrel::Call& call : Host().Editor().GetCalls())
      if (call.kind == Vantrel::Call::Add) added.push_back(dynamic_cast<morvex::MeshInstance*>(call.item));
    return added;
  }
  std::vector<morvex::SceneItem*> Removed() {
    std::vector<morvex::SceneItem*> removed;
    for (const Vantrel::Call& call : Host().Editor().GetCalls())
      if (call.kind == Vantrel::Call::Remove) removed.push_back(call.item);
    return removed;
  }

 private:
  std::unique_ptr<EditorHost> host_;
};

TEST_F(SolidorTest, PluginMakesItsThreeToolsAtLoad) {
  EXPECT_EQ(Host().Plugin().GetPluginId(), "423cdac2-47a5-4f0d-b78c-04bd49e8f635");
  const struct {
    const char *name, *icon, *help;
  } tools[] = {
      {"Union", ":/union.png", "Pick multiple items then hit ENTER to join them"},
      {"Difference", ":/difference.png", "Pick 2 items then hit ENTER to subtract them"},
      {"Intersection", ":/intersection.png", "Pick 2 items then activate then hit ENTER to generate the intersection"},
  };
  ASSERT_EQ(Host().Plugin().GetTools().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    VantrelTool* tool = Host().Plugin().GetTools()[i];
    EXPECT_EQ(tool->GetName(), tools[i].name);
    EXPECT_EQ(tool->GetGroup(), "Solidor");
    EXPECT_EQ(tool->GetIcon(), tools[i].icon);
    EXPECT_EQ(tool->GetHelpText(), tools[i].help);
    EXPECT_FALSE(tool->IsCheckable());
    EXPECT_FALSE(QImage(tools[i].icon).isNull()) << tools[i].icon;
    QWidget* options = Host().ConfigurationWidget(*tool);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(Host().ConfigurationWidget(*tool), options);
    EXPECT_EQ(options->findChild<QLabel*>()->text(), "Replace");
    EXPECT_FALSE(options->findChild<QCheckBox*>()->isChecked());
  }
  EXPECT_EQ(dynamic_cast<QObject*>(&Host().Plugin())->qt_metacast("VantrelPlugin"),
            static_cast<void*>(&Host().Plugin()));
}

TEST_F(SolidorTest, UnionJoinsTheMeshesInPickOrderAndShowsTheResultBesideTheFirst) {
  auto* group = morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Group);
  Scene().InsertChildAtIndex(*group, -1);
  Geometry::Sphere& a = AddSphere(1.0f, {0, 0, 0}, group);
  Geometry::Sphere& b = AddSphere(0.8f, {1.2f, 0, 0});
  Geometry::Sphere& c = AddSphere(0.6f, {-1.1f, 0, 0});
  Pick({&b, &a, &c});
  Enter("Union");
  const std::string name =
      b.GetMesh()->GetName() + "_union_" + a.GetMesh()->GetName() + "_union_" + c.GetMesh()->GetName();
  morvex::Mesh* result = morvex::MeshManager::GetInstance().MeshWithName(name);
  ASSERT_NE(result, nullptr) << name;
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_EQ(Added()[0]->GetMesh(), result);
  EXPECT_EQ(Added()[0]->GetParent(), b.GetParent());
  EXPECT_TRUE(Removed().empty());
  // Larger than the biggest, smaller than all three apart.
  const double va = Volume(*a.GetMesh()), vb = Volume(*b.GetMesh()), vc = Volume(*c.GetMesh());
  EXPECT_GT(Volume(*result), va);
  EXPECT_LT(Volume(*result), va + vb + vc);
}

TEST_F(SolidorTest, BoxVolumesAndTheOrderOfTheTwoOperands) {
  // Unit-half boxes overlapping by half their width: 8 each, 4 shared.
  const struct {
    const char* tool;
    bool swap;
    const char* name;
    double volume;
  } cases[] = {
      {"Union", false, "union", 12.0},
      {"Difference", false, "_difference_", 4.0},
      {"Difference", true, "_difference__2", 4.0},
      {"Intersection", false, "_intersection_", 4.0},
  };
  morvex::BoxSceneItem& left = AddBox({0, 0, 0});
  morvex::BoxSceneItem& right = AddBox({1, 0, 0});
  for (const auto& c : cases) {
    if (c.swap)
      Pick({&right, &left});
    else
      Pick({&left, &right});
    Enter(c.tool);
    morvex::Mesh* result = morvex::MeshManager::GetInstance().MeshWithName(c.name);
    ASSERT_NE(result, nullptr) << c.name;
    EXPECT_NEAR(Volume(*result), c.volume, 1e-3) << c.tool << (c.swap ? " swapped" : "");
  }
  // Left minus right keeps the left half, right minus left the right one.
  morvex::Mesh* leftPart = morvex::MeshManager::GetInstance().MeshWithName("_difference_");
  morvex::Mesh* rightPart = morvex::MeshManager::GetInstance().MeshWithName("_difference__2");
  float leftMost = 1e9f, rightMost = -1e9f;
  for (const morvex::Vertex& v : leftPart->GetVertices()) leftMost = std::min(leftMost, v.Position().x);
  for (const morvex::Vertex& v : rightPart->GetVertices()) rightMost = std::max(rightMost, v.Position().x);
  EXPECT_FLOAT_EQ(leftMost, -1.0f);
  EXPECT_FLOAT_EQ(rightMost, 2.0f);
}

TEST_F(SolidorTest, ARepeatedEnterMakesASecondMeshAndLeavesTheFirstAsItWas) {
  Geometry::Sphere& a = AddSphere(1.0f, {0, 0, 0});
  Geometry::Sphere& b = AddSphere(0.7f, {0.9f, 0, 0});
  Pick({&a, &b});
  Enter("Intersection");
  const std::string name = a.GetMesh()->GetName() + "_intersection_" + b.GetMesh()->GetName();
  morvex::Mesh* first = morvex::MeshManager::GetInstance().MeshWithName(name);
  ASSERT_NE(first, nullptr);
  const int faces = first->GetFaceCount();
  Enter("Intersection");
  morvex::Mesh* second = morvex::MeshManager::GetInstance().MeshWithName(name + "_2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetFaceCount(), faces);
  EXPECT_EQ(second->GetFaceCount(), faces);
  ASSERT_EQ(Added().size(), 2u);
  EXPECT_EQ(Added()[0]->GetMesh(), first);
  EXPECT_EQ(Added()[1]->GetMesh(), second);
}

TEST_F(SolidorTest, RefusalsChangeNothing) {
  Geometry::Sphere& a = AddSphere(1.0f, {0, 0, 0});
  Geometry::Sphere& b = AddSphere(0.7f, {0.9f, 0, 0});
  Geometry::Sphere& c = AddSphere(0.5f, {-0.9f, 0, 0});
  auto* instance = static_cast<morvex::MeshInstance*>(
      morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::MeshInstance));
  instance->SetMesh(b.GetMesh());
  Scene().InsertChildAtIndex(*instance, -1);
  const struct {
    const char* what;
    const char* tool;
    std::vector<morvex::PickableSceneItem*> picked;
    int key;
  } cases[] = {
      {"another key", "Union", {&a, &b}, Qt::Key_Space},
      {"one item", "Union", {&a}, Qt::Key_Return},
      {"three for a difference", "Difference", {&a, &b, &c}, Qt::Key_Return},
      {"a mesh instance in a difference", "Difference", {&a, instance}, Qt::Key_Return},
      {"a mesh instance in an intersection", "Intersection", {instance, &a}, Qt::Key_Return},
  };
  const int meshes = morvex::MeshManager::GetInstance().Size();
  for (const auto& c : cases) {
    morvex::PickableManager::GetInstance().ClearPicked();
    for (morvex::PickableSceneItem* item : c.picked) morvex::PickableManager::GetInstance().DoPick(item, true, false);
    Host().Activate(&Host().Tool(c.tool));
    Host().KeyDown(c.key);
    EXPECT_TRUE(Host().Editor().GetCalls().empty()) << c.what;
    EXPECT_EQ(morvex::MeshManager::GetInstance().Size(), meshes) << c.what;
  }
  // The union takes the mesh instance.
  Pick({&a, instance});
  Enter("Union");
  EXPECT_EQ(Added().size(), 1u);
}

TEST_F(SolidorTest, AUnionKeepingOneMeshShowsItAndReplaceRemovesOnlyWhatWasUsed) {
  Geometry::Sphere& sphere = AddSphere(1.0f, {0, 0, 0});
  auto* light = dynamic_cast<morvex::PickableSceneItem*>(
      morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Light));
  ASSERT_NE(light, nullptr);
  Scene().InsertChildAtIndex(*light, -1);
  const int meshes = morvex::MeshManager::GetInstance().Size();
  // Before the options were ever shown "Replace" is not ticked.
  Pick({light, &sphere});
  Enter("Union");
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_EQ(Added()[0]->GetMesh(), sphere.GetMesh());
  EXPECT_TRUE(Removed().empty());
  EXPECT_EQ(morvex::MeshManager::GetInstance().Size(), meshes);
  TickReplace("Union");
  Enter("Union");
  EXPECT_EQ(Removed(), std::vector<morvex::SceneItem*>{&sphere});
}

TEST_F(SolidorTest, ReplaceRemovesTheSourcesAfterTheResultIsAdded) {
  Geometry::Sphere& a = AddSphere(1.0f, {0, 0, 0});
  Geometry::Sphere& b = AddSphere(0.7f, {0.9f, 0, 0});
  Pick({&a, &b});
  TickReplace("Difference");
  Enter("Difference");
  const auto& calls = Host().Editor().GetCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, Vantrel::Call::Add);
  EXPECT_EQ(calls[1].item, &a);
  EXPECT_EQ(calls[2].item, &b);
  EXPECT_EQ(Scene().GetChildCount(), 1);
}

// An item embedded in another goes when its owner goes: it is not removed a
// second time, nor is the result put where the removed owner was.
TEST_F(SolidorTest, ReplaceOverAnItemAndOneEmbeddedInIt) {
  morvex::BoxSceneItem& owner = AddBox({0, 0, 0});
  auto* inner = static_cast<morvex::BoxSceneItem*>(
      morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::BoxSceneItem));
  inner->SetMin(Vector3(-0.5f));
  inner->SetMax(Vector3(0.5f));
  inner->SetTransformPosition({1.0f, 0, 0});
  owner.AddEmbeddedItem(*inner);
  inner->GetBoundedObject();
  Pick({inner, &owner});
  TickReplace("Union");
  Enter("Union");
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_EQ(Added()[0]->GetParent(), &Scene());
  EXPECT_EQ(Removed(), std::vector<morvex::SceneItem*>{&owner});
  EXPECT_EQ(Scene().GetChildCount(), 1);
}

TEST_F(SolidorTest, AnEmptyResultAddsNothingAndRemovesNothing) {
  Geometry::Sphere& a = AddSphere(0.5f, {0, 0, 0});
  Geometry::Sphere& b = AddSphere(0.5f, {5, 0, 0});
  Pick({&a, &b});
  TickReplace("Intersection");
  const int meshes = morvex::MeshManager::GetInstance().Size();
  Enter("Intersection");
  EXPECT_TRUE(Host().Editor().GetCalls().empty());
  EXPECT_EQ(morvex::MeshManager::GetInstance().Size(), meshes);
  EXPECT_EQ(Scene().GetChildCount(), 2);
}

// Coordinates beyond the range the booleans support make them throw; the
// tool reports it and leaves the registry and the scene as they were.
TEST_F(SolidorTest, AFailingOperationChangesNothing) {
  Geometry::Sphere& a = AddSphere(1.0f, {0, 0, 0});
  Geometry::Sphere& b = AddSphere(0.7f, {0.9f, 0, 0});
  b.SetTransformScale(Vector3(1e7f));
  Pick({&a, &b});
  TickReplace("Union");
  const int meshes = morvex::MeshManager::GetInstance().Size();
  Enter("Union");
  EXPECT_TRUE(Host().Editor().GetCalls().empty());
  EXPECT_EQ(morvex::MeshManager::GetInstance().Size(), meshes);
  EXPECT_EQ(Scene().GetChildCount(), 2);
}

}  // namespace
