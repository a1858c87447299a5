// The navigation tools over a tiled navigation mesh built on a floor: a
// click adds an agent to the crowd where it lands, the target tool sends the
// crowd, and two clicks add an off-mesh connection as one undoable command.
#include "EditorViewTest.h"
#include "support/NavigationTestKit.h"

#include <morvexeditorlib/VantrelPlugin.h>
#include <morvexeditorlib/VantrelTool.h>

#include <morvex/MeshInstance.h>

#include <QImage>
#include <QRadioButton>
#include <QUndoStack>

#include <cmath>

namespace {

using morvex::Vector3;

class NavigationToolsTest : public EditorViewTest {
 protected:
  NavigationToolsTest() : EditorViewTest("Navigation.so") {}
  void SetUp() override {
    EditorViewTest::SetUp();
    navkit::NavigationTest::RegisterPlugin();
    ViewCamera().SetPosition({0.0f, 14.0f, 9.0f});
    ViewCamera().SetLookAt({0.0f, 0.0f, 0.0f});
    auto* floor = new morvex::Mesh();
    navkit::AddFloor(*floor, -8.0f, -8.0f, 8.0f, 8.0f);
    visual_ = static_cast<morvex::MeshInstance*>(
        morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::MeshInstance, "ground", ""));
    visual_->SetMesh(floor);
    navMesh_ = navkit::NavigationTest::Create<morvex::TiledNavMesh>(navkit::TiledNavMeshClsid, "nav");
    navMesh_->SetVisual(visual_);
    crowd_ = navkit::NavigationTest::Create<morvex::NavMeshCrowd>(navkit::CrowdClsid, "crowd");
    Scene().InsertChildAtIndex(*visual_, -1);
    Scene().InsertChildAtIndex(*navMesh_, -1);
    Scene().InsertChildAtIndex(*crowd_, -1);
    navMesh_->Build();
    crowd_->SetNavMesh(navMesh_);
    Frame();
  }
  VantrelTool& Use(const char* name) {
    VantrelTool& tool = Host().Tool(name);
    Host().Activate(&tool);
    return tool;
  }
  void ClickAt(const Vector3& world) { Click(MouseAt(world)); }
  // The floor point under the mouse's pixel as the tools see it.
  Vector3 OnFloor(const Vector3& world) { return RayOnPlane(MouseAt(world), {0, 1, 0}, {0, 0, 0}); }
  QUndoStack& Undo() { return *Host().Editor().GetUndoStack(); }
  bool ConnectionAt(Vector3 point, Vector3* other = nullptr, bool* bidirectional = nullptr) {
    Vector3 end;
    bool both = false;
    const bool found = navMesh_->GetOffMeshConnection(point, end, both);
    if (other) *other = end;
    if (bidirectional) *bidirectional = both;
    return found;
  }

  morvex::MeshInstance* visual_ = nullptr;
  morvex::TiledNavMesh* navMesh_ = nullptr;
  morvex::NavMeshCrowd* crowd_ = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(NavigationToolsTest, PluginMakesItsThreeToolsWithTheirIcons) {
  EXPECT_EQ(Host().Plugin().GetPluginId(), "d0623f41-a19d-46c8-b0b6-d63f07b9eb20");
  auto* object = dynamic_cast<QObject*>(&Host().Plugin());
  EXPECT_EQ(object->qt_metacast("NavigationPlugin"), static_cast<void*>(object));
  EXPECT_EQ(object->qt_metacast("VantrelPlugin"), static_cast<void*>(&Host().Plugin()));
  const struct {
    const char *name, *icon, *help;
  } tools[] = {{"Add Crowd Agent", ":/crowd.png", ""},
               {"Move Crowd Agent(s)", ":/target.png", "LMB to move the selected agents to the target point."},
               {"Off Mesh Connection", ":/connection.png", "LMB to add start point. Shift + LMB to remove."}};
  ASSERT_EQ(Host().Plugin().GetTools().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    VantrelTool* tool = Host().Plugin().GetTools()[i];
    EXPECT_EQ(tool->GetName(), tools[i].name);
    EXPECT_EQ(tool->GetGroup(), "Navigation");
    EXPECT_EQ(tool->GetIcon(), tools[i].icon);
    EXPECT_EQ(tool->GetHelpText(), tools[i].help);
    EXPECT_TRUE(tool->IsCheckable());
    EXPECT_TRUE(tool->GetShortcut().isEmpty());
    EXPECT_FALSE(QImage(tools[i].icon).isNull()) << tools[i].icon;
  }
}

TEST_F(NavigationToolsTest, AClickOnTheMeshAddsOneAgentToTheCrowdThereAndAMissNone) {
  Use("Add Crowd Agent");
  const int before = crowd_->GetEmbeddedItemCount();
  const Vector3 target(2.0f, 0.0f, 1.5f);
  ClickAt(target);
  ASSERT_EQ(crowd_->GetEmbeddedItemCount(), before + 1);
  auto* agent = dynamic_cast<morvex::NavMeshAgent*>(crowd_->GetEmbeddedItemAtIndex(before));
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->GetEmbeddedParent(), crowd_);
  ASSERT_FALSE(Host().Editor().GetCalls().empty());
  EXPECT_EQ(Host().Editor().GetCalls().back().item, agent);
  EXPECT_EQ(Host().Editor().GetCalls().back().parent, nullptr);
  Frame();
  ExpectNear(agent->GetTransformPosition(), OnFloor(target), 0.5f, "agent");
  // Above the horizon there is no mesh.
  Click({64.0f, 2.0f});
  EXPECT_EQ(crowd_->GetEmbeddedItemCount(), before + 1);
}

TEST_F(NavigationToolsTest, TheTargetToolSendsTheCrowdWhoseAgentsApproach) {
  crowd_->CreateAgent({-5.0f, 0.0f, -5.0f});
  crowd_->CreateAgent({-5.0f, 0.0f, -3.5f});
  Use("Move Crowd Agent(s)");
  const Vector3 target(4.0f, 0.0f, 4.0f);
  ClickAt(target);
  ExpectNear(crowd_->GetTargetPoint(), OnFloor(target), 0.3f, "target");
  const auto distance = [&](int i) {
    auto* agent = static_cast<morvex::NavMeshAgent*>(crowd_->GetEmbeddedItemAtIndex(i));
    const Vector3 d = agent->GetTransformPosition() - crowd_->GetTargetPoint();
    return std::hypot(d.x, d.z);
  };
  Frame();
  const float start0 = distance(0), start1 = distance(1);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_LT(distance(0), start0 - 2.0f);
  EXPECT_LT(distance(1), start1 - 2.0f);
}

TEST_F(NavigationToolsTest, TwoClicksAddOneConnectionThatUndoAndRedoRemoveAndAddAgain) {
  Use("Off Mesh Connection");
  const Vector3 a(-3.0f, 0.0f, 0.0f), b(3.0f, 0.0f, 1.0f);
  ClickAt(a);
  EXPECT_EQ(Host().Tool("Off Mesh Connection").GetHelpText(), "LMB to add end point or ESC to restart.");
  ClickAt(b);
  EXPECT_EQ(Host().Tool("Off Mesh Connection").GetHelpText(), "LMB to add start point. Shift + LMB to remove.");
  ASSERT_EQ(Undo().count(), 1);
  EXPECT_EQ(Undo().text(0), "");
  Vector3 end;
  bool bidirectional = false;
  ASSERT_TRUE(ConnectionAt(OnFloor(a), &end, &bidirectional));
  ExpectNear(end, OnFloor(b), 0.3f, "end");
  EXPECT_TRUE(bidirectional) << "the options were never shown";
  Undo().undo();
  EXPECT_FALSE(ConnectionAt(OnFloor(a)));
  Undo().redo();
  EXPECT_TRUE(ConnectionAt(OnFloor(a)));
}

TEST_F(NavigationToolsTest, UnidirectionalShiftRemovalAndItsUndoKeepTheDirection) {
  VantrelTool& tool = Use("Off Mesh Connection");
  QWidget* options = Host().ConfigurationWidget(tool);
  options->findChildren<QRadioButton*>()[1]->setChecked(true);
  const Vector3 a(-2.0f, 0.0f, -2.0f), b(2.0f, 0.0f, -2.0f);
  ClickAt(a);
  ClickAt(b);
  bool bidirectional = true;
  ASSERT_TRUE(ConnectionAt(OnFloor(a), nullptr, &bidirectional));
  EXPECT_FALSE(bidirectional);
  // A removal click away from every connection pushes nothing.
  Host().KeyDown(Qt::Key_Shift);
  ClickAt({5.0f, 0.0f, 5.0f});
  EXPECT_EQ(Undo().count(), 1);
  ClickAt(b);
  Host().KeyUp(Qt::Key_Shift);
  ASSERT_EQ(Undo().count(), 2);
  EXPECT_FALSE(ConnectionAt(OnFloor(a)));
  Undo().undo();
  bidirectional = true;
  ASSERT_TRUE(ConnectionAt(OnFloor(a), nullptr, &bidirectional));
  EXPECT_FALSE(bidirectional);
}

TEST_F(NavigationToolsTest, EscapeRestartsAndTheStartIsTakenWithTheViewOfItsClick) {
  Use("Off Mesh Connection");
  ClickAt({-5.0f, 0.0f, 5.0f});
  Host().KeyDown(Qt::Key_Escape);
  Host().KeyUp(Qt::Key_Escape);
  const Vector3 a(-1.0f, 0.0f, -3.0f), b(1.0f, 0.0f, 3.0f);
  const Vector3 start = OnFloor(a);
  ClickAt(a);
  // The view turns between the two clicks; the start stays where it was shown.
  ViewCamera().SetPosition({7.0f, 11.0f, 12.0f});
  Frame();
  const Vector3 end = OnFloor(b);
  ClickAt(b);
  ASSERT_EQ(Undo().count(), 1);
  Vector3 other;
  ASSERT_TRUE(ConnectionAt(start, &other));
  ExpectNear(other, end, 0.3f, "end");
  EXPECT_FALSE(ConnectionAt(OnFloor({-5.0f, 0.0f, 5.0f}))) << "the abandoned start";
}

TEST_F(NavigationToolsTest, UndoAfterTheMeshIsDeletedDoesNothing) {
  Use("Off Mesh Connection");
  ClickAt({-3.0f, 0.0f, 0.0f});
  ClickAt({3.0f, 0.0f, 0.0f});
  ASSERT_EQ(Undo().count(), 1);
  crowd_->SetNavMesh(nullptr);
  Scene().RemoveChild(*navMesh_, true);
  Undo().undo();
  Undo().redo();
  EXPECT_EQ(Undo().count(), 1);
}

}  // namespace
