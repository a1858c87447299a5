// The pick tool: while it is active the active camera picks what is clicked,
// Ctrl adds to the selection, and leaving the tool stops every camera picking.
#include "support/EditToolsTest.h"

#include <morvexeditorlib/VantrelTool.h>

#include <morvex/CameraManager.h>
#include <morvex/PickableManager.h>
#include <morvex/SDK.h>

namespace {

using Picked = std::vector<morvex::PickableSceneItem*>;

TEST_F(EditToolsTest, ClickPicksTheDrawnItemAndCtrlAddsAnother) {
  morvex::BoxSceneItem& left = AddBox({-2.0f, 0.0f, 0.0f});
  morvex::BoxSceneItem& right = AddBox({2.0f, 0.0f, 0.0f});
  Host().Activate(&Host().Tool("Pick"));
  EXPECT_TRUE(ViewCamera().GetPickingEnabled());
  Frame();
  Click(MouseAt(left.GetTransformPosition()));
  EXPECT_EQ(morvex::PickableManager::GetInstance().GetPickedItems(), Picked{&left});

  Click(MouseAt(right.GetTransformPosition()));
  EXPECT_EQ(morvex::PickableManager::GetInstance().GetPickedItems(), Picked{&right});

  Host().KeyDown(Qt::Key_Control);
  Click(MouseAt(left.GetTransformPosition()));
  Host().KeyUp(Qt::Key_Control);
  EXPECT_EQ(morvex::PickableManager::GetInstance().GetPickedItems(), (Picked{&right, &left}));

  Click(MouseAt({0.0f, 3.5f, 0.0f}));
  EXPECT_TRUE(morvex::PickableManager::GetInstance().GetPickedItems().empty());
}

TEST_F(EditToolsTest, LeavingThePickToolStopsEveryCameraPicking) {
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  auto* other = static_cast<morvex::Camera*>(sdk.CreateSceneItem(morvex::SceneItemType::Camera));
  Scene().InsertChildAtIndex(*other, -1);
  ViewCamera().SetActive(false);
  ASSERT_EQ(morvex::CameraManager::GetInstance().GetActiveCamera(), nullptr);
  // With no active camera nothing is switched on.
  Host().Activate(&Host().Tool("Pick"));
  EXPECT_FALSE(ViewCamera().GetPickingEnabled());
  EXPECT_FALSE(other->GetPickingEnabled());
  // A camera that became active meanwhile is switched off too.
  other->SetActive(true);
  other->SetPickingEnabled(true);
  ViewCamera().SetPickingEnabled(true);
  Host().Activate(nullptr);
  EXPECT_FALSE(ViewCamera().GetPickingEnabled());
  EXPECT_FALSE(other->GetPickingEnabled());
}

}  // namespace
