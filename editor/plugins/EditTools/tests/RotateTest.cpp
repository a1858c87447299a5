// The rotate tool on the real renderer: a press on the circle about Z
// selects it, a drag turns the picked items about Z by the angle swept
// between the ray's hits on the grown bounding sphere, and each drag is one
// undo command restoring the whole transform.
#include "support/EditToolsTest.h"

#include <morvexeditorlib/VantrelTool.h>

#include <morvex/BoundedObject.h>
#include <morvex/PickableManager.h>

#include <QUndoStack>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>

namespace {

using morvex::Quaternion;
using morvex::Vector2;
using morvex::Vector3;

class RotateToolTest : public EditToolsTest {
 protected:
  void SetUp() override {
    EditToolsTest::SetUp();
    Host().Activate(&Host().Tool("Rotate"));
  }

  // A pixel of the circle about Z (stock blue), away from the other two
  // circles, which are seen edge-on along the screen's axes.
  std::optional<Vector2> PixelOnCircleZ(const Vector3& centre) {
    const Vector2 c = MouseAt(centre);
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) {
        const Vector2 mouse(static_cast<float>(x), static_cast<float>(Height() - 1 - y));
        const Vector2 offset = mouse - c;
        if (offset.x > 6.0f && offset.y < -6.0f && PixelAt(x, y).Near(Rgba{0, 0, 255, 255}, 60)) return mouse;
      }
    return std::nullopt;
  }

  // The nearest hit of the ray under the mouse on a sphere, as the core's ray test finds it.
  Vector3 RayOnSphere(const Vector2& mouse, const Vector3& centre, float radius) {
    const Vector3 nearPoint = RayOnPlane(mouse, {0, 0, 1}, {0, 0, 9.9f});
    const Vector3 towards = glm::normalize(RayOnPlane(mouse, {0, 0, 1}, {0, 0, 0}) - nearPoint);
    const Vector3 m = nearPoint - centre;
    const float b = glm::dot(m, towards), c = glm::dot(m, m) - radius * radius;
    return nearPoint + (-b - std::sqrt(b * b - c)) * towards;
  }

  // The turn the tool makes from one hit to the next about an axis.
  static Quaternion Turn(const Vector3& centre, const Vector3& from, const Vector3& to, const Vector3& axis) {
    const Vector3 a = glm::normalize(centre - from), b = glm::normalize(centre - to);
    float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (glm::dot(axis, glm::cross(a, b)) < 0.0f) angle = -angle;
    return glm::angleAxis(angle, glm::normalize(axis));
  }

  void Step(const Vector2& mouse) {
    Host().MouseMove(static_cast<int>(mouse.x), static_cast<int>(mouse.y), morvex::Mouse::LEFT);
    Frame();
  }
};

void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
  EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-4f) << "actual (" << actual.w << ", " << actual.x
                                                                   << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(RotateToolTest, ADragAlongTheZCircleTurnsAboutZByTheSweptAngle) {
  morvex::BoxSceneItem& box = AddBox({0.0f, 0.0f, 0.0f}, 0.5f);
  morvex::PickableManager::GetInstance().DoPick(&box, false, false);
  Frame();
  const auto start = PixelOnCircleZ(box.GetTransformPosition());
  ASSERT_TRUE(start);
  const float radius = 1.5f * box.GetBoundedObjectInWorld()->GetBoundingSphere().Radius();
  const Vector3 centre = box.GetBoundedObjectInWorld()->GetBoundingSphere().Center();
  Host().MouseMove(static_cast<int>(start->x), static_cast<int>(start->y));
  Host().Press(morvex::Mouse::LEFT);
  Frame();
  // The first hit only starts the drag.
  EXPECT_EQ(box.GetTransformOrientation(), Quaternion(1, 0, 0, 0));
  const Vector2 through = *start + Vector2(-4.0f, -3.0f), end = *start + Vector2(-12.0f, -6.0f);
  Step(through);
  Step(end);
  Host().Release(morvex::Mouse::LEFT);
  const Vector3 h0 = RayOnSphere(*start, centre, radius), h1 = RayOnSphere(through, centre, radius),
                h2 = RayOnSphere(end, centre, radius);
  const Quaternion expected = Turn(centre, h1, h2, {0, 0, 1}) * Turn(centre, h0, h1, {0, 0, 1});
  ExpectSameRotation(box.GetTransformOrientation(), expected);
  EXPECT_GT(glm::angle(box.GetTransformOrientation()), glm::radians(5.0f));
  EXPECT_EQ(Host().Editor().GetUndoStack()->count(), 1);
}

// The circle's axis taken through a scaled item is not a unit vector; the
// turn must still be a rotation, and undo gives back position, orientation
// and scale exactly.
TEST_F(RotateToolTest, AScaledItemStaysARotationAndUndoRestoresTheWholeTransform) {
  morvex::BoxSceneItem& box = AddBox({0.2f, 0.1f, 0.0f}, 0.5f);
  box.SetTransformScale({1.0f, 1.0f, 3.0f});
  box.SetTransformOrientation(glm::angleAxis(0.3f, Vector3(0, 0, 1)));
  const morvex::Transform before = box.GetTransform();
  morvex::PickableManager::GetInstance().DoPick(&box, false, false);
  Frame();
  const auto start = PixelOnCircleZ(box.GetTransformPosition());
  ASSERT_TRUE(start);
  Host().MouseMove(static_cast<int>(start->x), static_cast<int>(start->y));
  Host().Press(morvex::Mouse::LEFT);
  Frame();
  for (int i = 1; i <= 4; ++i) Step(*start + static_cast<float>(i) * Vector2(-3.0f, -2.0f));
  Host().Release(morvex::Mouse::LEFT);
  const Quaternion turned = box.GetTransformOrientation();
  EXPECT_NEAR(glm::length(turned), 1.0f, 1e-5f);
  EXPECT_GT(glm::angle(turned * glm::inverse(before.Orientation())), glm::radians(5.0f));
  EXPECT_EQ(box.GetTransformScale(), before.Scale());
  QUndoStack& undo = *Host().Editor().GetUndoStack();
  ASSERT_EQ(undo.count(), 1);
  undo.undo();
  EXPECT_EQ(box.GetTransformPosition(), before.Position());
  EXPECT_EQ(box.GetTransformOrientation(), before.Orientation());
  EXPECT_EQ(box.GetTransformScale(), before.Scale());
  undo.redo();
  EXPECT_EQ(box.GetTransformOrientation(), turned);
}

}  // namespace
