// The add tool: its options list every pickable item factory with the box
// chosen, and a click adds an item of the chosen kind on the surface under
// the mouse, under the clicked item's parent.
#include "support/EditToolsTest.h"

#include <morvexeditorlib/VantrelTool.h>

#include <Landscape/Terrain.h>

#include <morvex/Group.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SphereSceneItem.h>

#include <QComboBox>

#include <cmath>
#include <vector>

namespace {

using morvex::Vector2;
using morvex::Vector3;

class AddToolTest : public EditToolsTest {
 protected:
  void SetUp() override {
    EditToolsTest::SetUp();
    tool_ = &Host().Tool("Add");
    Host().Activate(tool_);
  }
  QComboBox& Options() { return *static_cast<QComboBox*>(Host().ConfigurationWidget(*tool_)); }
  void ClickWith(morvex::Mouse::ButtonEnum button, const Vector2& mouse) {
    Host().MouseMove(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
    Host().Press(button);
    Host().Release(button);
    Frame();
  }
  // The item the editor was last asked to add, and its parent.
  const Vantrel::Call& LastAdded() {
    EXPECT_FALSE(Host().Editor().GetCalls().empty());
    return Host().Editor().GetCalls().back();
  }
  VantrelTool* tool_ = nullptr;
};

TEST_F(AddToolTest, OptionsListThePickableFactoriesWithTheBoxCurrent) {
  morvex::SceneItemFactoryManager& factories = morvex::SDK::GetInstance().GetFactoryManager();
  std::vector<void*> pickable;
  morvex::AbstractSceneItemFactory* box = nullptr;
  for (int i = 0; i < factories.Count(); ++i) {
    if (factories[i]->GetFlags() & morvex::AbstractSceneItemFactory::IsPickableSceneItem)
      pickable.push_back(factories[i]);
    if (factories[i]->GetType() == morvex::SceneItemType::BoxSceneItem) box = factories[i];
  }
  ASSERT_NE(box, nullptr);
  ASSERT_NE(pickable.front(), static_cast<void*>(box)) << "the box is not the first entry";
  QComboBox& options = Options();
  ASSERT_EQ(options.count(), static_cast<int>(pickable.size()));
  for (int i = 0; i < options.count(); ++i) {
    EXPECT_EQ(options.itemData(i).value<void*>(), pickable[i]) << i;
    EXPECT_EQ(options.itemText(i).toStdString(),
              static_cast<morvex::AbstractSceneItemFactory*>(pickable[i])->GetTypeName());
  }
  EXPECT_EQ(options.currentData().value<void*>(), static_cast<void*>(box));
  EXPECT_EQ(&Options(), &options);
}

TEST_F(AddToolTest, AClickOnNothingAddsABoxAtTheOriginUnderTheCamera) {
  Options();
  for (morvex::Mouse::ButtonEnum button : {morvex::Mouse::LEFT, morvex::Mouse::RIGHT}) {
    ClickWith(button, {10.0f, 10.0f});
    const Vantrel::Call& added = LastAdded();
    EXPECT_EQ(added.kind, Vantrel::Call::Add);
    EXPECT_EQ(added.parent, &ViewCamera());
    auto* item = dynamic_cast<morvex::BoxSceneItem*>(added.item);
    ASSERT_NE(item, nullptr) << button;
    EXPECT_EQ(item->GetTransformPosition(), Vector3(0.0f));
    EXPECT_EQ(item->GetParent(), &ViewCamera());
  }
}

TEST_F(AddToolTest, AClickOnAMeshItemAddsAtTheHitUnderItsParent) {
  Options();
  auto* group = morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Group);
  ViewCamera().InsertChildAtIndex(*group, -1);
  auto* sphere = static_cast<morvex::SphereSceneItem*>(
      morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Sphere));
  sphere->SetRadius(1.0f);
  sphere->SetTransformPosition({1.5f, 0.5f, 0.0f});
  group->InsertChildAtIndex(*sphere, -1);
  Frame();
  const Vector3 direction = glm::normalize(sphere->GetTransformPosition() - ViewCamera().GetPosition());
  const Vector3 onSurface = sphere->GetTransformPosition() - direction;
  ClickWith(morvex::Mouse::LEFT, MouseAt(onSurface));
  const Vantrel::Call& added = LastAdded();
  EXPECT_EQ(added.parent, group);
  auto* item = dynamic_cast<morvex::PickableSceneItem*>(added.item);
  ASSERT_NE(item, nullptr);
  // The sphere is drawn as facets: the hit lies within their depth of the true surface.
  EXPECT_NEAR(glm::distance(item->GetTransformPosition(), onSurface), 0.0f, 0.05f);
}

TEST_F(AddToolTest, AClickOnATerrainAddsOnTheGroundUnderTheMouse) {
  Options();
  ViewCamera().SetPosition({0.0f, 6.0f, 8.0f});
  morvex::SceneItemFactory<morvex::Terrain> factory(morvex::SceneItemType::Extension,
                                                    "{6ad841aa-026d-403e-8d24-180e6333a120}", "Terrain", "Test", 2);
  auto* terrain = new morvex::Terrain(factory);
  terrain->SetCachesMesh(false);
  terrain->SetWidth(9);
  terrain->SetHeight(9);
  terrain->SetBlockScale(1.0f);
  terrain->SetHeightScale(1.0f);
  std::vector<std::vector<float>> rows(9, std::vector<float>(9));
  for (int z = 0; z < 9; ++z)
    for (int x = 0; x < 9; ++x) rows[z][x] = 0.25f * static_cast<float>(x);
  terrain->Load(rows);
  terrain->SetTransformPosition({-4.0f, -1.0f, -4.0f});
  ViewCamera().InsertChildAtIndex(*terrain, -1);
  Frame();
  // The middle of the ground the terrain covers, wherever its grid lies.
  Vector3 low(1e9f), high(-1e9f);
  for (float x = -6.0f; x <= 6.0f; x += 0.25f)
    for (float z = -6.0f; z <= 6.0f; z += 0.25f)
      if (terrain->GetHeightAt({x, 0.0f, z}) != morvex::Terrain::InvalidHeight) {
        low = glm::min(low, Vector3(x, 0.0f, z));
        high = glm::max(high, Vector3(x, 0.0f, z));
      }
  ASSERT_LT(low.x, high.x);
  Vector3 target = 0.5f * (low + high) + Vector3(0.75f, 0.0f, 0.0f);
  target.y = terrain->GetHeightAt(target);
  ClickWith(morvex::Mouse::LEFT, MouseAt(target));
  const Vantrel::Call& added = LastAdded();
  EXPECT_EQ(added.parent, &ViewCamera());
  auto* item = dynamic_cast<morvex::PickableSceneItem*>(added.item);
  ASSERT_NE(item, nullptr);
  const Vector3 p = item->GetTransformPosition();
  // Within the ground one pixel covers at this slant.
  EXPECT_NEAR(p.x, target.x, 0.25f);
  EXPECT_NEAR(p.z, target.z, 0.25f);
  EXPECT_NEAR(p.y, terrain->GetHeightAt(p), 1e-4f);
  EXPECT_GT(std::fabs(p.y), 0.1f);
  ViewCamera().RemoveChild(*terrain, true);
}

TEST_F(AddToolTest, AFactoryNoLongerRegisteredCreatesNothing) {
  morvex::SceneItemFactory<morvex::Group> factory(morvex::SceneItemType::Group, "{0f1e2d3c-0000-0000-0000-000000000001}",
                                                  "Passing", "Test",
                                                  morvex::AbstractSceneItemFactory::IsPickableSceneItem);
  morvex::SceneItemFactoryManager& factories = morvex::SDK::GetInstance().GetFactoryManager();
  factories.Add(factory);
  QComboBox& options = Options();
  options.setCurrentIndex(options.findText("Passing"));
  ASSERT_EQ(options.currentData().value<void*>(), static_cast<void*>(&factory));
  factories.Remove(factory);
  const std::size_t calls = Host().Editor().GetCalls().size();
  ClickWith(morvex::Mouse::LEFT, {10.0f, 10.0f});
  EXPECT_EQ(Host().Editor().GetCalls().size(), calls);
}

}  // namespace
