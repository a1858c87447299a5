// The move tool on the real renderer: a press on a handle's pixels selects
// it, a drag moves the picked items along that axis or plane by the ray's
// travel on the drag plane, and each drag is one undo command.
#include "support/EditToolsTest.h"

#include <morvexeditorlib/VantrelTool.h>

#include <morvex/PickableManager.h>
#include <morvex/SDK.h>

#include <QUndoStack>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using morvex::Quaternion;
using morvex::Vector2;
using morvex::Vector3;

class MoveToolTest : public EditToolsTest {
 protected:
  void SetUp() override {
    EditToolsTest::SetUp();
    Host().Activate(&Host().Tool("Move"));
  }

  // The gizmo's scale for items around `c`, as the tool works it out.
  float GizmoSize(const Vector3& c) { return std::sqrt(glm::distance(ViewCamera().GetPosition(), c)); }
  // A point on the cone of an axis handle, a third of the way up.
  Vector3 OnCone(const Vector3& c, const Quaternion& o, const Vector3& axis) {
    const float s = GizmoSize(c), k = 0.5f * std::sqrt(s);
    return c + o * (axis * (s + 0.3f * k));
  }
  // Presses at `start`, then drags through `through` to `end`, a frame each,
  // and releases: the first hit only starts the drag.
  void Drag(const Vector2& start, const Vector2& through, const Vector2& end) {
    Host().MouseMove(static_cast<int>(start.x), static_cast<int>(start.y));
    Host().Press(morvex::Mouse::LEFT);
    Frame();
    Host().MouseMove(static_cast<int>(through.x), static_cast<int>(through.y), morvex::Mouse::LEFT);
    Frame();
    Host().MouseMove(static_cast<int>(end.x), static_cast<int>(end.y), morvex::Mouse::LEFT);
    Frame();
    Host().Release(morvex::Mouse::LEFT);
    Frame();
  }
  QUndoStack& Undo() { return *Host().Editor().GetUndoStack(); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 2e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 2e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 2e-3f) << what;
}

TEST_F(MoveToolTest, DragOnTheXConeMovesAlongXByTheRaysTravelAndUndoRestoresExactly) {
  morvex::BoxSceneItem& box = AddBox({0.0f, 0.5f, 0.0f});
  morvex::PickableManager::GetInstance().DoPick(&box, false, false);
  Frame();
  const morvex::Transform before = box.GetTransform();
  const Vector2 start = MouseAt(OnCone(before.Position(), Quaternion(1, 0, 0, 0), {1, 0, 0}));
  const Vector2 through = start + Vector2(-6.0f, 0.0f), end = start + Vector2(-20.0f, 3.0f);
  Drag(start, through, end);

  // The X handle drags on the plane of normal Z through the box's centre.
  const Vector3 travel =
      RayOnPlane(end, {0, 0, 1}, before.Position()) - RayOnPlane(start, {0, 0, 1}, before.Position());
  ExpectNear(box.GetTransformPosition(), before.Position() + Vector3(travel.x, 0.0f, 0.0f), "moved");
  EXPECT_LT(travel.x, -0.5f);
  ASSERT_EQ(Undo().count(), 1);
  EXPECT_EQ(Undo().text(0), "Transform");
  const Vector3 moved = box.GetTransformPosition();
  Undo().undo();
  EXPECT_EQ(box.GetTransformPosition(), before.Position());
  EXPECT_EQ(box.GetTransformOrientation(), before.Orientation());
  EXPECT_EQ(box.GetTransformScale(), before.Scale());
  Undo().redo();
  EXPECT_EQ(box.GetTransformPosition(), moved);

  // Without a scene the command has nothing to look the item up in.
  morvex::RCPtr<morvex::SceneItem> scene(&Scene());
  morvex::SDK::GetInstance().SetScene(nullptr);
  Undo().undo();
  EXPECT_EQ(box.GetTransformPosition(), moved);
  morvex::SDK::GetInstance().SetScene(scene.get());
}

TEST_F(MoveToolTest, HandlesMoveAlongTheirAxisOrPlaneInGlobalAndLocalMode) {
  // The box is turned a quarter about Z: its local X is world Y.
  const Quaternion turned = glm::angleAxis(glm::radians(90.0f), Vector3(0, 0, 1));
  const struct {
    const char* what;
    bool global;
    Vector3 handleAxis;  // the gizmo axis pressed on, in the gizmo's frame
    Vector2 drag;        // mouse travel after the first hit
    Vector3 moves;       // the world direction the box may move in
  } cases[] = {
      {"X local", false, {1, 0, 0}, {0.0f, 14.0f}, {0, 1, 0}},
      {"X global", true, {1, 0, 0}, {-14.0f, 0.0f}, {1, 0, 0}},
      {"Y local", false, {0, 1, 0}, {14.0f, 0.0f}, {1, 0, 0}},
      {"Y global", true, {0, 1, 0}, {0.0f, 14.0f}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    morvex::BoxSceneItem& box = AddBox({0.5f, 0.0f, 0.0f});
    box.SetTransformOrientation(turned);
    morvex::PickableManager::GetInstance().DoPick(&box, false, false);
    if (c.global)
      Host().KeyUp(Qt::Key_G);
    else
      Host().KeyUp(Qt::Key_L);
    Frame();
    const Vector3 centre = box.GetTransformPosition();
    const Quaternion frame = c.global ? Quaternion(1, 0, 0, 0) : turned;
    const Vector2 start = MouseAt(OnCone(centre, frame, c.handleAxis));
    const Vector2 through = start + 0.25f * c.drag, end = start + c.drag;
    Drag(start, through, end);
    const Vector3 travel = RayOnPlane(end, {0, 0, 1}, centre) - RayOnPlane(start, {0, 0, 1}, centre);
    ExpectNear(box.GetTransformPosition(), centre + glm::dot(travel, c.moves) * c.moves, c.what);
    EXPECT_GT(glm::length(box.GetTransformPosition() - centre), 0.2f) << c.what;
    box.GetParent()->RemoveChild(box, true);
  }
}

// A press on a plane handle drags in that handle's plane: the handle of
// stock blue in the plane of normal Y, red Z, green X. Which handle the
// press lands on is read from the drawn frame.
TEST_F(MoveToolTest, APlaneHandleMovesInItsPlane) {
  ViewCamera().SetPosition({0.0f, 6.0f, 8.0f});
  morvex::BoxSceneItem& box = AddBox({0.0f, 0.0f, 0.0f});
  morvex::PickableManager::GetInstance().DoPick(&box, false, false);
  Frame();
  const Vector2 start = MouseAt({0.45f, 0.3f, 0.0f});
  const Rgba seen = PixelAt(static_cast<int>(start.x), Height() - 1 - static_cast<int>(start.y));
  const struct {
    Rgba colour;
    Vector3 normal, mask;
  } planes[] = {{{0, 0, 255, 255}, {0, 1, 0}, {1, 0, 1}},
                {{255, 0, 0, 255}, {0, 0, 1}, {1, 1, 0}},
                {{0, 255, 0, 255}, {1, 0, 0}, {0, 1, 1}}};
  const auto* plane =
      std::find_if(std::begin(planes), std::end(planes), [&](const auto& p) { return p.colour.Near(seen, 60); });
  ASSERT_NE(plane, std::end(planes)) << seen;
  const Vector2 through = start + Vector2(3.0f, 2.0f), end = start + Vector2(12.0f, 9.0f);
  Drag(start, through, end);
  const Vector3 travel = RayOnPlane(end, plane->normal, {0, 0, 0}) - RayOnPlane(start, plane->normal, {0, 0, 0});
  ExpectNear(box.GetTransformPosition(), travel * plane->mask, "moved in the plane");
  EXPECT_GT(glm::length(box.GetTransformPosition()), 0.3f);
}

// A click or a right press that moved nothing must not leave transforms
// behind that a later drag's undo would restore.
TEST_F(MoveToolTest, AnEarlierClickLeavesNothingForALaterUndo) {
  const morvex::Mouse::ButtonEnum buttons[] = {morvex::Mouse::LEFT, morvex::Mouse::RIGHT};
  for (morvex::Mouse::ButtonEnum button : buttons) {
    morvex::BoxSceneItem& a = AddBox({-2.5f, 1.5f, 0.0f});
    morvex::BoxSceneItem& b = AddBox({-1.0f, -1.0f, 0.0f});
    morvex::PickableManager::GetInstance().DoPick(&a, false, false);
    Frame();
    Host().MouseMove(5, 5);
    Host().Press(button);
    Frame();
    Host().Release(button);
    Host().Release(morvex::Mouse::LEFT);
    Frame();
    morvex::PickableManager::GetInstance().DoPick(&b, false, false);
    a.SetTransformPosition({-3.0f, 1.5f, 0.0f});
    Frame();
    const Vector2 start = MouseAt(OnCone(b.GetTransformPosition(), Quaternion(1, 0, 0, 0), {1, 0, 0}));
    Drag(start, start + Vector2(2.0f, 0.0f), start + Vector2(12.0f, 0.0f));
    ASSERT_EQ(Undo().count(), 1) << button;
    Undo().undo();
    EXPECT_EQ(b.GetTransformPosition(), Vector3(-1.0f, -1.0f, 0.0f)) << button;
    EXPECT_EQ(a.GetTransformPosition(), Vector3(-3.0f, 1.5f, 0.0f)) << button;
    Undo().clear();
    a.GetParent()->RemoveChild(a, true);
    b.GetParent()->RemoveChild(b, true);
  }
}

TEST_F(MoveToolTest, AnItemDestroyedDuringTheDragIsLeftOutOfTheCommand) {
  morvex::BoxSceneItem& a = AddBox({-1.0f, -1.5f, 0.0f});
  morvex::BoxSceneItem& b = AddBox({1.0f, -1.5f, 0.0f});
  morvex::PickableManager::GetInstance().DoPick(&a, false, false);
  morvex::PickableManager::GetInstance().DoPick(&b, true, false);
  Frame();
  const Vector3 centre = 0.5f * (a.GetTransformPosition() + b.GetTransformPosition());
  const Vector2 start = MouseAt(OnCone(centre, Quaternion(1, 0, 0, 0), {1, 0, 0}));
  Host().MouseMove(static_cast<int>(start.x), static_cast<int>(start.y));
  Host().Press(morvex::Mouse::LEFT);
  Frame();
  Host().MouseMove(static_cast<int>(start.x) + 3, static_cast<int>(start.y), morvex::Mouse::LEFT);
  Frame();
  a.GetParent()->RemoveChild(a, true);
  Host().MouseMove(static_cast<int>(start.x) + 12, static_cast<int>(start.y), morvex::Mouse::LEFT);
  Frame();
  Host().Release(morvex::Mouse::LEFT);
  ASSERT_EQ(Undo().count(), 1);
  Undo().undo();
  EXPECT_EQ(b.GetTransformPosition(), Vector3(1.0f, -1.5f, 0.0f));
}

// The Z handle of an item right of the camera drags on the plane of normal X
// through it; rays to the left of the camera never meet that plane.
TEST_F(MoveToolTest, ADragWhoseLastFrameMissedThePlaneIsStillOneCommand) {
  morvex::BoxSceneItem& box = AddBox({2.0f, 0.0f, 0.0f});
  morvex::PickableManager::GetInstance().DoPick(&box, false, false);
  Frame();
  const Vector2 start = MouseAt(OnCone(box.GetTransformPosition(), Quaternion(1, 0, 0, 0), {0, 0, 1}));
  Host().MouseMove(static_cast<int>(start.x), static_cast<int>(start.y));
  Host().Press(morvex::Mouse::LEFT);
  Frame();
  Host().MouseMove(static_cast<int>(start.x) + 2, static_cast<int>(start.y), morvex::Mouse::LEFT);
  Frame();
  Host().MouseMove(static_cast<int>(start.x) + 10, static_cast<int>(start.y), morvex::Mouse::LEFT);
  Frame();
  const Vector3 moved = box.GetTransformPosition();
  EXPECT_NE(moved.z, 0.0f);
  EXPECT_EQ(moved.x, 2.0f);
  Host().MouseMove(20, static_cast<int>(start.y), morvex::Mouse::LEFT);
  Frame();
  EXPECT_EQ(box.GetTransformPosition(), moved);
  Host().Release(morvex::Mouse::LEFT);
  ASSERT_EQ(Undo().count(), 1);
  Undo().undo();
  EXPECT_EQ(box.GetTransformPosition(), Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(MoveToolTest, TheGizmoIsDrawnOnlyAroundPickedItems) {
  morvex::BoxSceneItem& box = AddBox({0.0f, 0.0f, 0.0f});
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  Frame();
  EXPECT_EQ(CountPixels(red, 60) + CountPixels(green, 60) + CountPixels(blue, 60), 0);
  morvex::PickableManager::GetInstance().DoPick(&box, false, false);
  Frame();
  EXPECT_GT(CountPixels(red, 60), 20);
  EXPECT_GT(CountPixels(green, 60), 20);
  EXPECT_GT(CountPixels(blue, 60), 20);
}

TEST_F(MoveToolTest, AFailedUnprojectionIsLoggedAndLeavesTheMatrixStackBalanced) {
  morvex::BoxSceneItem& box = AddBox({0.0f, 0.0f, 0.0f});
  morvex::PickableManager::GetInstance().DoPick(&box, false, false);
  Frame();
  const Vector2 start = MouseAt(OnCone(box.GetTransformPosition(), Quaternion(1, 0, 0, 0), {1, 0, 0}));
  Host().MouseMove(static_cast<int>(start.x), static_cast<int>(start.y));
  Host().Press(morvex::Mouse::LEFT);
  Frame();
  // A view that cannot be inverted: no point can be unprojected under it.
  ViewCamera().SetLocalMatrix(morvex::Matrix4(0.0f));
  const GLint depth = GetInteger(GL_MODELVIEW_STACK_DEPTH);
  Host().MouseMove(static_cast<int>(start.x) + 5, static_cast<int>(start.y), morvex::Mouse::LEFT);
  Frame();
  EXPECT_EQ(GetInteger(GL_MODELVIEW_STACK_DEPTH), depth);
  ASSERT_FALSE(Host().Log().empty());
  EXPECT_EQ(Host().Log().back(), "Move: Couldn't unproject point");
  EXPECT_EQ(box.GetTransformPosition(), Vector3(0.0f));
}

}  // namespace
