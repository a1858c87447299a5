#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <morvex/ArcBall.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/FirstPersonCamera.h>
#include <morvex/Group.h>
#include <morvex/Keyboard.h>
#include <morvex/Mouse.h>
#include <morvex/PickableManager.h>
#include <morvex/SDK.h>
#include <morvex/SimpleCamera.h>
#include <morvex/Slot.h>

#include <algorithm>
#include <cstdint>

#include "LookTestKit.h"

namespace morvex {
namespace {

using looktest::Make;
using looktest::MatricesNear;
using looktest::VectorsNear;
using looktest::ViewRecordingRenderer;

SceneItemFactory<Camera> cameraFactory(SceneItemType::Camera, "{CAMERA-TEST}", "Camera", "Core", 1);
SceneItemFactory<FirstPersonCamera> walkerFactory(SceneItemType::FirstPersonCamera, "{WALKER-TEST}",
                                                  "FirstPersonCamera", "Core", 1);
SceneItemFactory<ArcBall> arcBallFactory(SceneItemType::ArcBall, "{ARCBALL-TEST}", "ArcBall", "Core", 1);
SceneItemFactory<SimpleCamera> simpleFactory(SceneItemType::SimpleCamera, "{SIMPLE-TEST}", "SimpleCamera", "Core", 1);
SceneItemFactory<BoxSceneItem> boxFactory(SceneItemType::BoxSceneItem, "{BOX-TEST}", "BoxSceneItem", "Core", 2);

struct LookAtCase {
  const char* name;
  Vector3 position, lookAt, up;
};

TEST(CameraMatrices, LocalMatrixIsTheLookAtViewOfPositionLookAtAndUp) {
  const LookAtCase cases[] = {
      {"down -z", {0, 0, 10}, {0, 0, 0}, {0, 1, 0}},
      {"off axis", {3, -2, 7}, {1, 4, -5}, {0, 1, 0}},
      {"tilted up vector", {5, 5, 5}, {0, 0, 0}, {0.3f, 1, 0.1f}},
      {"z up", {10, 0, 0}, {0, 0, 0}, {0, 0, 1}},
  };
  for (const LookAtCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto camera = Make<Camera>(cameraFactory);
    camera->SetPosition(c.position);
    camera->SetLookAt(c.lookAt);
    camera->SetUp(c.up);
    EXPECT_TRUE(MatricesNear(camera->GetLocalMatrix(), glm::lookAt(c.position, c.lookAt, c.up)));
  }
}

TEST(CameraMatrices, DegenerateViewsStayFinite) {
  // Up along the view direction, and a look-at point on the eye: glm::lookAt
  // would give NaNs; the camera keeps a usable view instead.
  auto camera = Make<Camera>(cameraFactory);
  camera->SetPosition({0, 10, 0});
  camera->SetLookAt({0, 0, 0});
  camera->SetUp({0, 1, 0});
  const Matrix4 straightDown = camera->GetLocalMatrix();
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) ASSERT_TRUE(std::isfinite(straightDown[c][r]));
  }
  EXPECT_TRUE(VectorsNear(Vector3(straightDown * Vector4(0, 0, 0, 1)), {0, 0, -10}));

  camera->SetLookAt({0, 10, 0});
  const Matrix4 onTheEye = camera->GetLocalMatrix();
  EXPECT_TRUE(MatricesNear(onTheEye, straightDown));
}

TEST(CameraMatrices, SettingTheLocalMatrixMovesPositionLookAtAndUp) {
  auto camera = Make<Camera>(cameraFactory);
  const Vector3 eye(4, 3, 9), target(1, 1, 1);
  const Matrix4 view = glm::lookAt(eye, target, Vector3(0, 1, 0));
  camera->SetLocalMatrix(view);
  EXPECT_TRUE(MatricesNear(camera->GetLocalMatrix(), view));
  EXPECT_TRUE(VectorsNear(camera->GetPosition(), eye));
  EXPECT_TRUE(VectorsNear(glm::normalize(camera->GetLookAt() - camera->GetPosition()), glm::normalize(target - eye)));
  // Moving the camera afterwards rebuilds the same kind of view.
  camera->SetPosition(eye + Vector3(1, 0, 0));
  EXPECT_TRUE(MatricesNear(camera->GetLocalMatrix(),
                           glm::lookAt(eye + Vector3(1, 0, 0), camera->GetLookAt(), camera->GetUp())));
}

TEST(CameraMatrices, RenderSetsTheProjectionAndViewAndRenderPostPopsThem) {
  auto camera = Make<Camera>(cameraFactory);
  EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 45.0f);
  EXPECT_FLOAT_EQ(camera->GetNearClipPlane(), 0.1f);
  EXPECT_FLOAT_EQ(camera->GetFarClipPlane(), 1000.0f);
  ViewRecordingRenderer renderer;

  camera->Render(0.0, renderer);
  ASSERT_EQ(renderer.views.size(), 1u);
  EXPECT_EQ(renderer.views[0].width, 800);
  EXPECT_EQ(renderer.views[0].height, 600);
  EXPECT_EQ(renderer.MatrixDepth(), 1);
  camera->RenderPost(0.0, renderer);
  EXPECT_EQ(renderer.MatrixDepth(), 0);

  camera->SetFieldOfView(60.0f);
  camera->SetNearClipPlane(0.5f);
  camera->SetFarClipPlane(250.0f);
  camera->OnSize(1024, 768);
  camera->OnSize(0, 0);  // a minimised window: the last real size stays
  camera->Render(1.0, renderer);
  camera->RenderPost(1.0, renderer);
  ASSERT_EQ(renderer.views.size(), 2u);
  const auto& v = renderer.views[1];
  EXPECT_FLOAT_EQ(v.fieldOfView, 60.0f);
  EXPECT_EQ(v.width, 1024);
  EXPECT_EQ(v.height, 768);
  EXPECT_FLOAT_EQ(v.zNear, 0.5f);
  EXPECT_FLOAT_EQ(v.zFar, 250.0f);
  EXPECT_TRUE(MatricesNear(v.view, camera->GetLocalMatrix()));
  const std::vector<std::string> expected = {"PushMatrix", "SetViewTransform", "PopMatrix"};
  EXPECT_EQ(std::vector<std::string>(renderer.calls.end() - 3, renderer.calls.end()), expected);
}

TEST(CameraMatrices, TheFrustumFollowsTheViewAndTheProjectionSettings) {
  auto camera = Make<Camera>(cameraFactory);
  camera->SetPosition({0, 0, 10});
  camera->SetLookAt({0, 0, 0});
  Frustum& frustum = camera->GetFrustum();
  struct Case {
    const char* name;
    Vector3 point;
    bool inside;
  };
  const Case before[] = {{"ahead", {0, 0, 0}, true},
                         {"behind the eye", {0, 0, 20}, false},
                         {"wide of a 45 degree view", {8, 0, 0}, false},
                         {"nearer than the near plane", {0, 0, 9.95f}, false}};
  for (const Case& c : before) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(frustum.PointTest(c.point), c.inside);
  }
  camera->SetFieldOfView(120.0f);
  EXPECT_TRUE(frustum.PointTest({8, 0, 0})) << "a wider view did not widen the frustum";
  camera->SetFarClipPlane(5.0f);
  EXPECT_FALSE(frustum.PointTest({0, 0, 0})) << "a nearer far plane did not cut the frustum";
  camera->SetPosition({0, 0, 3});
  EXPECT_TRUE(frustum.PointTest({0, 0, 0})) << "moving the camera did not move the frustum";
  camera->OnSize(100, 1000);  // a tall, narrow window
  EXPECT_FALSE(frustum.PointTest({2.5f, 0, 0}));
  EXPECT_TRUE(frustum.PointTest({0, 2.5f, 0}));
}

TEST(CameraMatrices, OnlyTheActiveCameraSetsTheViewWhenOneIsActive) {
  auto active = Make<Camera>(cameraFactory);
  auto other = Make<Camera>(cameraFactory);
  other->SetFieldOfView(90.0f);
  ViewRecordingRenderer renderer;
  auto frame = [&] {
    for (Camera* camera : {active.get(), other.get()}) {
      camera->Render(0.0, renderer);
      camera->RenderPost(0.0, renderer);
    }
  };
  frame();
  EXPECT_EQ(renderer.views.size(), 2u) << "without an active camera each camera sets its view";

  active->Activate();
  renderer.views.clear();
  frame();
  ASSERT_EQ(renderer.views.size(), 1u);
  EXPECT_FLOAT_EQ(renderer.views[0].fieldOfView, 45.0f);
  EXPECT_EQ(renderer.MatrixDepth(), 0);
  active->Deactivate();
}

TEST(CameraManagerTest, OneActiveCameraAtATimeAndNoneAfterItDies) {
  CameraManager& manager = CameraManager::GetInstance();
  auto first = Make<Camera>(cameraFactory);
  int activations = 0;
  struct Counter {
    int* n;
    void Hit() { ++*n; }
  } hits{&activations};
  VoidSlot slot("Count", Delegate0<>(&hits, &Counter::Hit));
  first->activated_.Connect(&slot);

  first->Activate();
  EXPECT_EQ(manager.GetActiveCamera(), first.get());
  EXPECT_TRUE(first->GetActive());
  first->Activate();
  EXPECT_EQ(activations, 1);
  {
    auto second = Make<Camera>(cameraFactory);
    second->SetActive(true);
    EXPECT_EQ(manager.GetActiveCamera(), second.get());
    EXPECT_FALSE(first->GetActive());
  }
  EXPECT_EQ(manager.GetActiveCamera(), nullptr);
  first->Activate();
  first->Deactivate();
  EXPECT_EQ(manager.GetActiveCamera(), nullptr);
  EXPECT_FALSE(first->GetActive());
}

TEST(CameraManagerTest, CaptureInputReachesEveryCameraAndLaterOnes) {
  CameraManager& manager = CameraManager::GetInstance();
  auto a = Make<Camera>(cameraFactory);
  auto b = Make<FirstPersonCamera>(walkerFactory);
  manager.SetCaptureInput(false);
  EXPECT_FALSE(a->GetCaptureInput());
  EXPECT_FALSE(b->GetCaptureInput());
  auto later = Make<Camera>(cameraFactory);
  EXPECT_FALSE(later->GetCaptureInput());
  manager.SetCaptureInput(true);
  EXPECT_TRUE(a->GetCaptureInput());
  EXPECT_TRUE(later->GetCaptureInput());
  const int before = manager.Size();
  {
    auto extra = Make<Camera>(cameraFactory);
    EXPECT_EQ(manager.Size(), before + 1);
  }
  EXPECT_EQ(manager.Size(), before);
  EXPECT_EQ(manager.CameraAtIndex(-1), nullptr);
  EXPECT_EQ(manager.CameraAtIndex(before), nullptr);
}

class FirstPersonCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = Make<FirstPersonCamera>(walkerFactory);
    camera->SetPosition({0, 0, 0});
    camera->SetLookAt({0, 0, -10});
    camera->SetUp({0, 1, 0});
    camera->SetSpeed(10.0f);
    camera->SetPixelsPerRadianOfRotation(100.0f);
    camera->UpdateViewpoint(1000.0, renderer);  // the first update only starts the clock
  }
  RCPtr<FirstPersonCamera> camera;
  RecordingRenderer renderer;
};

TEST_F(FirstPersonCameraTest, WithoutInputNothingMoves) {
  camera->UpdateViewpoint(5000.0, renderer);
  EXPECT_TRUE(VectorsNear(camera->GetPosition(), {0, 0, 0}));
  EXPECT_TRUE(VectorsNear(camera->GetLookAt(), {0, 0, -10}));
}

TEST_F(FirstPersonCameraTest, HeldKeysMoveBySpeedTimesElapsedSeconds) {
  struct Case {
    Keyboard::Key key;
    Vector3 expected;
  } cases[] = {
      {Keyboard::W, {0, 0, -5}}, {Keyboard::S, {0, 0, 5}}, {Keyboard::A, {-5, 0, 0}}, {Keyboard::D, {5, 0, 0}}};
  double now = 1000.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    camera->SetPosition({0, 0, 0});
    camera->SetLookAt({0, 0, -10});
    camera->OnKeyDown(c.key);
    now += 500.0;
    camera->UpdateViewpoint(now, renderer);
    camera->OnKeyUp(c.key);
    EXPECT_TRUE(VectorsNear(camera->GetPosition(), c.expected));
    EXPECT_TRUE(VectorsNear(camera->GetLookAt() - camera->GetPosition(), {0, 0, -10}));
    now += 500.0;
    camera->UpdateViewpoint(now, renderer);
    EXPECT_TRUE(VectorsNear(camera->GetPosition(), c.expected)) << "moved after the key went up";
  }
}

TEST_F(FirstPersonCameraTest, WithoutCaptureOrAfterTheWindowGoesInactiveKeysDoNothing) {
  camera->OnKeyDown(Keyboard::W);
  camera->SetCaptureInput(false);
  camera->UpdateViewpoint(1500.0, renderer);
  EXPECT_TRUE(VectorsNear(camera->GetPosition(), {0, 0, 0}));
  camera->SetCaptureInput(true);  // the key-up went elsewhere meanwhile
  camera->UpdateViewpoint(2000.0, renderer);
  EXPECT_TRUE(VectorsNear(camera->GetPosition(), {0, 0, 0}));

  camera->OnKeyDown(Keyboard::W);
  camera->OnActiveStateChanged(false);  // the key-up is never seen
  camera->UpdateViewpoint(2500.0, renderer);
  EXPECT_TRUE(VectorsNear(camera->GetPosition(), {0, 0, 0}));
}

TEST_F(FirstPersonCameraTest, DraggingTurnsTheViewByPixelsPerRadian) {
  const float quarterTurnPixels = 100.0f * 3.14159265f / 2.0f;
  camera->OnMouseMove(Mouse::UNDEFINED, 100, 100);
  camera->OnMouseMove(Mouse::UNDEFINED, 300, 100);  // no button held: no turn
  camera->UpdateViewpoint(1100.0, renderer);
  EXPECT_TRUE(VectorsNear(camera->GetLookAt(), {0, 0, -10}));

  camera->OnMouseButtonDown(Mouse::LEFT);
  camera->OnMouseMove(Mouse::LEFT, 300 + static_cast<int>(std::lround(quarterTurnPixels)), 100);
  camera->UpdateViewpoint(1200.0, renderer);
  EXPECT_TRUE(VectorsNear(camera->GetLookAt(), {10, 0, 0}, 0.05f));
  EXPECT_TRUE(VectorsNear(camera->GetPosition(), {0, 0, 0}));

  // Pitch stops short of the pole instead of flipping over it.
  camera->OnMouseMove(Mouse::LEFT, 300 + static_cast<int>(std::lround(quarterTurnPixels)), -10000);
  camera->UpdateViewpoint(1300.0, renderer);
  const Vector3 direction = glm::normalize(camera->GetLookAt() - camera->GetPosition());
  EXPECT_GT(direction.y, 0.99f);
  EXPECT_LT(direction.y, 1.0f);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) ASSERT_TRUE(std::isfinite(camera->GetLocalMatrix()[c][r]));
  }
}

TEST(CameraFrame, TheSdksFramesWalkTheActiveCameraFromItsInput) {
  SDK& sdk = SDK::GetInstance();
  sdk.ResetForTests();
  SceneItemFactory<Group> groupFactory(SceneItemType::Group, "{GROUP-CAMERA-TEST}", "Group", "Core", 1);
  auto root = Make<Group>(groupFactory);
  auto* walker = static_cast<FirstPersonCamera*>(walkerFactory.Create());
  root->InsertChildAtIndex(*walker, -1);
  walker->SetPosition({0, 0, 0});
  walker->SetLookAt({0, 0, -1});
  walker->SetSpeed(2.0f);
  walker->Activate();
  ViewRecordingRenderer renderer;
  sdk.SetRenderer(&renderer);

  sdk.Update(*root, 1000.0);
  sdk.OnKeyDown(Keyboard::W);
  sdk.Update(*root, 2000.0);
  EXPECT_TRUE(VectorsNear(walker->GetPosition(), {0, 0, -2}));
  ASSERT_FALSE(renderer.views.empty());
  EXPECT_TRUE(looktest::MatricesNear(renderer.views.back().view, walker->GetLocalMatrix()))
      << "the frame was drawn from where the camera stood before it moved";

  CameraManager::GetInstance().SetCaptureInput(false);  // a tool takes the input
  sdk.OnKeyUp(Keyboard::W);                             // and the release with it
  sdk.Update(*root, 3000.0);
  CameraManager::GetInstance().SetCaptureInput(true);
  sdk.Update(*root, 4000.0);
  EXPECT_TRUE(VectorsNear(walker->GetPosition(), {0, 0, -2}));
  EXPECT_EQ(renderer.MatrixDepth(), 0);
  sdk.SetRenderer(nullptr);
  walker->Deactivate();
  sdk.ResetForTests();
}

TEST(CameraPicking, ReleasingTheLeftButtonPicksTheItemUnderTheMouse) {
  PickableManager& picking = PickableManager::GetInstance();
  Mouse& mouse = Mouse::GetInstance();
  picking.ResetForTests();
  mouse.ResetForTests();
  auto camera = Make<Camera>(cameraFactory);
  auto box = Make<BoxSceneItem>(boxFactory);
  RecordingRenderer renderer;
  renderer.SetColorAtScreenLocation(40, 30, 1);  // the first registered pickable
  mouse.SetPosition(40, 30);

  auto frame = [&](double t) {
    camera->Render(t, renderer);
    camera->RenderPost(t, renderer);
  };
  mouse.SetButton(Mouse::LEFT, true);
  frame(0.0);
  mouse.SetButton(Mouse::LEFT, false);
  frame(1.0);
  EXPECT_TRUE(picking.GetPickedItems().empty()) << "picking is off by default";

  camera->SetPickingEnabled(true);
  mouse.SetButton(Mouse::LEFT, true);
  frame(2.0);
  EXPECT_TRUE(picking.GetPickedItems().empty()) << "picks on release, not on press";
  mouse.SetButton(Mouse::LEFT, false);
  frame(3.0);
  ASSERT_EQ(picking.GetPickedItems().size(), 1u);
  EXPECT_EQ(picking.GetPickedItems()[0], box.get());
  EXPECT_EQ(renderer.MatrixDepth(), 0);

  // A release over nothing clears the selection.
  mouse.SetPosition(5, 5);
  mouse.SetButton(Mouse::LEFT, true);
  frame(4.0);
  mouse.SetButton(Mouse::LEFT, false);
  frame(5.0);
  EXPECT_TRUE(picking.GetPickedItems().empty());
  picking.ResetForTests();
  mouse.ResetForTests();
}

TEST(CameraPicking, BoundingVolumePickingTakesTheNearestSphereOnTheMouseRay) {
  // The mouse ray runs from (x, y, 10) at the near plane to (x, y, -10).
  struct RayRenderer : RecordingRenderer {
    Vector3 Unproject(int x, int y, float depth) override {
      return {static_cast<float>(x), static_cast<float>(y), depth == 0.0f ? 10.0f : -10.0f};
    }
  } renderer;
  PickableManager& picking = PickableManager::GetInstance();
  Mouse& mouse = Mouse::GetInstance();
  picking.ResetForTests();
  mouse.ResetForTests();
  auto camera = Make<Camera>(cameraFactory);
  camera->SetPickingEnabled(true);
  camera->SetPickingType(Picker::BoundingVolumePicking);
  auto far = Make<BoxSceneItem>(boxFactory);
  far->SetTransformPosition({4, 3, -5});
  auto nearer = Make<BoxSceneItem>(boxFactory);
  nearer->SetTransformPosition({4, 3, 2});
  auto hidden = Make<BoxSceneItem>(boxFactory);
  hidden->SetTransformPosition({4, 3, 5});
  hidden->SetIsVisible(false);
  auto aside = Make<BoxSceneItem>(boxFactory);
  aside->SetTransformPosition({40, 3, 8});

  auto click = [&](int x, int y) {
    mouse.SetPosition(x, y);
    mouse.SetButton(Mouse::LEFT, true);
    camera->Render(0.0, renderer);
    camera->RenderPost(0.0, renderer);
    mouse.SetButton(Mouse::LEFT, false);
    camera->Render(0.0, renderer);
    camera->RenderPost(0.0, renderer);
  };
  click(4, 3);
  ASSERT_EQ(picking.GetPickedItems().size(), 1u);
  EXPECT_EQ(picking.GetPickedItems()[0], nearer.get());
  EXPECT_EQ(renderer.Count("GetColorAtScreenLocation"), 0);
  click(100, 100);
  EXPECT_TRUE(picking.GetPickedItems().empty());
  picking.ResetForTests();
  mouse.ResetForTests();
}

TEST(CameraRecord, PropertiesSignalsAndSlotsReachTheCamera) {
  auto camera = Make<Camera>(cameraFactory);
  EXPECT_TRUE(camera->SetPropertyValueByName("Position", Vector3(1, 2, 3)));
  EXPECT_TRUE(VectorsNear(camera->GetPosition(), {1, 2, 3}));
  EXPECT_TRUE(camera->SetPropertyValueByName("FieldOfView", 30.0f));
  EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 30.0f);
  EXPECT_NE(camera->GetSignalByName("Activated"), nullptr);
  EXPECT_NE(camera->GetSignalByName("PositionChanged"), nullptr);
  camera->InvokeVector3Slot("LookAt", Vector3(0, 2, 3));
  EXPECT_TRUE(VectorsNear(camera->GetLookAt(), {0, 2, 3}));
  camera->InvokeVoidSlot("Activate(void)");
  EXPECT_EQ(CameraManager::GetInstance().GetActiveCamera(), camera.get());
  camera->Deactivate();
  EXPECT_EQ(CastSceneItemToCamera(camera.get()), camera.get());
  EXPECT_EQ(CastSceneItemToFirstPersonCamera(camera.get()), nullptr);
}

// Scripts reach the listener parts by fixed offsets, so the order of the
// bases is part of the interface: the simple camera puts keyboard first.
template <class T>
void ExpectListenerOrder(AbstractSceneItemFactory& factory, bool keyboardFirst) {
  auto camera = Make<T>(factory);
  const auto at = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
  const std::uintptr_t window = at(static_cast<IWindowListener*>(camera.get()));
  const std::uintptr_t mouse = at(static_cast<IMouseListener*>(camera.get()));
  const std::uintptr_t keyboard = at(static_cast<IKeyboardListener*>(camera.get()));
  EXPECT_GT(window, at(camera.get()));
  EXPECT_LT(window, std::min(mouse, keyboard));
  EXPECT_EQ(keyboard < mouse, keyboardFirst);
}

TEST(CameraLayout, ListenerPartsFollowTheBaseOrder) {
  ExpectListenerOrder<FirstPersonCamera>(walkerFactory, false);
  ExpectListenerOrder<ArcBall>(arcBallFactory, false);
  ExpectListenerOrder<SimpleCamera>(simpleFactory, true);
}

TEST(ArcBallTest, DraggingOrbitsTheEyeAboutTheLookAtPointByTheStep) {
  auto ball = Make<ArcBall>(arcBallFactory);
  RecordingRenderer renderer;
  ball->SetPosition({0, 0, 10});
  ball->SetLookAt({1, 0, 0});
  ball->SetUp({0, 1, 0});
  ball->SetStep(0.5f);
  ball->OnMouseMove(Mouse::UNDEFINED, 0, 0);
  ball->OnMouseMove(Mouse::UNDEFINED, 400, 0);  // no button held: no turn
  ball->UpdateViewpoint(0.0, renderer);
  EXPECT_TRUE(VectorsNear(ball->GetPosition(), {0, 0, 10}));

  struct Case {
    const char* name;
    int dx, dy;
    Vector3 expected;
  } cases[] = {
      // 180 pixels at half a degree each: a quarter turn about the up vector;
      // the scene follows the mouse, so the eye goes the other way.
      {"right", 180, 0, {-9, 0, -1}},
      {"back", -180, 0, {0, 0, 10}},
      // Up the screen the eye sinks below the look-at point, stopping short of the pole.
      {"up to the pole", 0, -1000, {1, -10, 0}},
  };
  ball->OnMouseButtonDown(Mouse::LEFT);
  int x = 400, y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += c.dx;
    y += c.dy;
    ball->OnMouseMove(Mouse::LEFT, x, y);
    ball->UpdateViewpoint(0.0, renderer);
    EXPECT_TRUE(VectorsNear(ball->GetPosition(), c.expected, 0.15f));
    EXPECT_NEAR(glm::length(ball->GetPosition() - ball->GetLookAt()), std::sqrt(101.0f), 1e-3f);
    EXPECT_TRUE(VectorsNear(ball->GetLookAt(), {1, 0, 0}));
  }

  // Without capture, or after the window went inactive, a drag turns nothing.
  const Vector3 before = ball->GetPosition();
  ball->SetCaptureInput(false);
  ball->OnMouseMove(Mouse::LEFT, x + 100, y);
  ball->UpdateViewpoint(0.0, renderer);
  ball->SetCaptureInput(true);
  ball->UpdateViewpoint(0.0, renderer);
  EXPECT_TRUE(VectorsNear(ball->GetPosition(), before));
  ball->OnActiveStateChanged(false);
  ball->OnMouseMove(Mouse::LEFT, x + 300, y);
  ball->OnMouseMove(Mouse::LEFT, x + 500, y);
  ball->UpdateViewpoint(0.0, renderer);
  EXPECT_TRUE(VectorsNear(ball->GetPosition(), before));
}

TEST(ArcBallTest, StepPropertyAndCameraMaps) {
  auto ball = Make<ArcBall>(arcBallFactory);
  EXPECT_TRUE(ball->SetPropertyValueByName("Step", 2.5f));
  EXPECT_FLOAT_EQ(ball->GetStep(), 2.5f);
  EXPECT_TRUE(ball->SetPropertyValueByName("Position", Vector3(1, 2, 3)));
  EXPECT_NE(ball->GetSignalByName("PositionChanged"), nullptr);
  EXPECT_EQ(CastSceneItemToArcBall(ball.get()), ball.get());
  EXPECT_EQ(CastSceneItemToSimpleCamera(ball.get()), nullptr);
}

TEST(SimpleCameraTest, ModePropertyAndModeSlots) {
  auto camera = Make<SimpleCamera>(simpleFactory);
  EXPECT_EQ(camera->GetMode(), SimpleCamera::Rotate);
  camera->InvokeVoidSlot("ActivatePanMode(void)");
  EXPECT_EQ(camera->GetMode(), SimpleCamera::Pan);
  camera->InvokeVoidSlot("ActivateRotateMode(void)");
  EXPECT_EQ(camera->GetMode(), SimpleCamera::Rotate);
  EXPECT_TRUE(camera->SetPropertyValueByName("Mode", 0));
  EXPECT_EQ(camera->GetMode(), SimpleCamera::Pan);
  EXPECT_NE(camera->GetSlotByName("Activate(void)"), nullptr) << "the camera's own slots stay";
}

}  // namespace
}  // namespace morvex
