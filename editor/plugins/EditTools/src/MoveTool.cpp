#include "MoveTool.h"

#include <morvexeditorlib/CameraView.h>
#include "GizmoMath.h"

#include <morvexeditorlib/Vantrel.h>

#include <morvex/BoundedObject.h>
#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/Cone.h>
#include <morvex/Cylinder.h>
#include <morvex/IRenderer.h>
#include <morvex/Keyboard.h>
#include <morvex/MaterialManager.h>
#include <morvex/PickableManager.h>
#include <morvex/Plane.h>
#include <morvex/PlaneSceneItem.h>
#include <morvex/SDK.h>
#include <morvex/Transform.h>

#include <QUndoStack>

#include <algorithm>
#include <cmath>

using morvex::Quaternion;
using morvex::Vector3;
using namespace edittools;

namespace {

template <class Item>
Item* MakeHandle(morvex::SceneItemType type) {
  auto* item = static_cast<Item*>(morvex::SDK::GetInstance().CreateSceneItem(type));
  // The tool holds each handle until its end; they are pickable only while
  // the tool is active.
  item->AddRef();
  morvex::PickableManager::GetInstance().Remove(item);
  return item;
}

const Vector3 kAxes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
const Vector3 kMasks[6] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1),
                           Vector3(1, 0, 1), Vector3(1, 1, 0), Vector3(0, 1, 1)};

// How far from edge-on a plane of this normal is to the ray, in degrees.
float Score(const Vector3& normal, const Vector3& ray) {
  return std::fabs(SafeAcos(glm::dot(normal, ray)) * 57.29578f - 90.0f);
}

}  // namespace

MoveTool::MoveTool() : VantrelTool("Move", "Edit", ":/move.png") {
  SetHelpText("LMB drag object axis to move picked object. G = Global, L = Local.");
  using T = morvex::SceneItemType;
  coneX_ = MakeHandle<morvex::Cone>(T::Cone);
  cylinderX_ = MakeHandle<morvex::Cylinder>(T::Cylinder);
  coneY_ = MakeHandle<morvex::Cone>(T::Cone);
  cylinderY_ = MakeHandle<morvex::Cylinder>(T::Cylinder);
  coneZ_ = MakeHandle<morvex::Cone>(T::Cone);
  cylinderZ_ = MakeHandle<morvex::Cylinder>(T::Cylinder);
  plane1_ = MakeHandle<morvex::PlaneSceneItem>(T::Plane);
  plane2_ = MakeHandle<morvex::PlaneSceneItem>(T::Plane);
  plane3_ = MakeHandle<morvex::PlaneSceneItem>(T::Plane);
  handles_ = {coneX_, cylinderX_, coneY_, cylinderY_, coneZ_, cylinderZ_, plane1_, plane2_, plane3_};

  morvex::MaterialManager& materials = morvex::MaterialManager::GetInstance();
  coneX_->SetMaterial(materials.GetStockMaterial(3));
  coneY_->SetMaterial(materials.GetStockMaterial(4));
  coneZ_->SetMaterial(materials.GetStockMaterial(5));
  cylinderX_->SetMaterial(coneX_->GetMaterial());
  cylinderY_->SetMaterial(coneY_->GetMaterial());
  cylinderZ_->SetMaterial(coneZ_->GetMaterial());
  plane1_->SetMaterial(materials.GetStockMaterial(5));
  plane2_->SetMaterial(materials.GetStockMaterial(3));
  plane3_->SetMaterial(materials.GetStockMaterial(4));
  for (morvex::PlaneSceneItem* plane : {plane1_, plane2_, plane3_}) {
    plane->SetWidthSegments(1);
    plane->SetDepthSegments(1);
  }
}

MoveTool::~MoveTool() {
  for (morvex::PickableSceneItem* handle : handles_) handle->Release();
}

void MoveTool::OnMouseMove(morvex::Mouse::ButtonEnum, int x, int y) {
  mouseX_ = static_cast<float>(x);
  mouseY_ = static_cast<float>(y);
}

void MoveTool::OnMouseButtonDown(morvex::Mouse::ButtonEnum button) {
  if (button == morvex::Mouse::LEFT) handleTestPending_ = true;
  startTransforms_.OnPress(morvex::PickableManager::GetInstance().GetPickedItems(), dragging_ || moved_);
  pickPending_ = true;
  buttonHeld_ = true;
}

void MoveTool::OnMouseButtonUp(morvex::Mouse::ButtonEnum button) {
  if (button != morvex::Mouse::LEFT) return;
  selectedHandle_ = -1;
  // Every left release ends the drag's record, so no later undo restores
  // values a click without a drag left behind.
  if (auto command = startTransforms_.TakeCommand(moved_); command && GetVantrel())
    GetVantrel()->GetUndoStack()->push(command.release());
  dragging_ = false;
  moved_ = false;
  buttonHeld_ = false;
}

void MoveTool::OnKeyDown(morvex::Keyboard::Key) {}

void MoveTool::OnKeyUp(morvex::Keyboard::Key key) {
  if (key == morvex::Keyboard::G) globalAxes_ = true;
  if (key == morvex::Keyboard::L) globalAxes_ = false;
}

void MoveTool::Activate() {
  VantrelTool::Activate();
  morvex::CameraManager::GetInstance().SetCaptureInput(false);
  morvex::PickableManager& manager = morvex::PickableManager::GetInstance();
  for (morvex::PickableSceneItem* handle :
       {static_cast<morvex::PickableSceneItem*>(coneX_), static_cast<morvex::PickableSceneItem*>(coneY_),
        static_cast<morvex::PickableSceneItem*>(coneZ_), static_cast<morvex::PickableSceneItem*>(plane1_),
        static_cast<morvex::PickableSceneItem*>(plane2_), static_cast<morvex::PickableSceneItem*>(plane3_)})
    manager.Add(handle);
}

void MoveTool::Deactivate() {
  VantrelTool::Deactivate();
  morvex::CameraManager::GetInstance().SetCaptureInput(true);
  morvex::PickableManager& manager = morvex::PickableManager::GetInstance();
  for (morvex::PickableSceneItem* handle : handles_) manager.Remove(handle);
}

bool MoveTool::IsCheckable() { return true; }
QKeySequence MoveTool::GetShortcut() { return QKeySequence(Qt::CTRL | Qt::Key_W); }

bool MoveTool::IsGizmo(const morvex::PickableSceneItem* item) const {
  return item == coneX_ || item == coneY_ || item == coneZ_ || item == plane1_ || item == plane2_ || item == plane3_;
}

int MoveTool::HandleIndex(const morvex::PickableSceneItem* item) const {
  if (item == coneX_ || item == cylinderX_) return 0;
  if (item == coneY_ || item == cylinderY_) return 1;
  if (item == coneZ_ || item == cylinderZ_) return 2;
  if (item == plane1_) return 3;
  if (item == plane2_) return 4;
  if (item == plane3_) return 5;
  return -1;
}

void MoveTool::Render(double timeMs, morvex::IRenderer& renderer) {
  morvex::PickableManager& manager = morvex::PickableManager::GetInstance();
  morvex::Camera* camera = morvex::CameraManager::GetInstance().GetActiveCamera();
  const int x = static_cast<int>(mouseX_), y = static_cast<int>(mouseY_);
  if (pickPending_) {
    pickPending_ = false;
    morvex::PickableSceneItem* hit = nullptr;
    {
      CameraView view(renderer, camera);
      hit = manager.PickableAtLocation(timeMs, renderer, x, y, true, true);
    }
    if (hit && !IsGizmo(hit))
      manager.DoPick(hit, morvex::Keyboard::GetInstance().IsKeyDown(morvex::Keyboard::CONTROL), false);
  }
  const std::vector<morvex::PickableSceneItem*> picked = manager.GetPickedItems();
  if (picked.empty()) return;
  if (handleTestPending_) {
    handleTestPending_ = false;
    morvex::PickableSceneItem* hit = nullptr;
    {
      CameraView view(renderer, camera);
      hit = manager.PickableAtLocation(handles_, timeMs, renderer, x, y, true, true);
    }
    if (hit) selectedHandle_ = HandleIndex(hit);
  }
  VantrelTool::Render(timeMs, renderer);

  morvex::PickableSceneItem& first = *picked[0];
  firstPicked_ = &first;
  morvex::Sphere sphere;
  if (morvex::BoundedObject* bounds = first.GetBoundedObjectInWorld()) sphere = bounds->GetBoundingSphere();
  if (!camera) return;

  PlaceGizmo(picked, first, camera->GetPosition(), sphere.Radius(), renderer);

  if (mouseX_ == previousMouseX_ && mouseY_ == previousMouseY_) return;
  if (buttonHeld_ && selectedHandle_ >= 0) {
    Drag(picked, first, sphere.Center(), *camera, renderer);
    if (!dragging_) return;
  }
  previousMouseX_ = mouseX_;
  previousMouseY_ = mouseY_;
}

void MoveTool::PlaceGizmo(const std::vector<morvex::PickableSceneItem*>& picked, morvex::PickableSceneItem& first,
                          const Vector3& cameraPosition, float sphereRadius, morvex::IRenderer& renderer) {
  CameraView view(renderer, morvex::CameraManager::GetInstance().GetActiveCamera());
  Vector3 c(0.0f);
  float s = 0.0f;
  for (morvex::PickableSceneItem* item : picked) {
    c += item->GetTransformPosition();
    s = std::max(s, std::sqrt(glm::distance(cameraPosition, item->GetTransformPosition())));
  }
  c /= static_cast<float>(picked.size());
  if (s < 0.000001f) s = 0.000001f;
  const Quaternion o = globalAxes_ ? Quaternion(1.0f, 0.0f, 0.0f, 0.0f) : first.GetTransformOrientation();
  const morvex::Matrix4 m = morvex::Transform::ToMatrix4(morvex::Transform(c, o, Vector3(1.0f)));
  const auto rot = [&](float ax, float ay, float az) { return ApplyToDirection(m, Vector3(ax, ay, az)); };
  const float k = 0.5f * std::sqrt(s);
  const Quaternion oz = o * QuarterTurnZ(), ox = o * QuarterTurnX();

  const struct {
    morvex::Cone* cone;
    morvex::Cylinder* cylinder;
    Vector3 offset;
    Quaternion orientation;
  } arrows[3] = {{coneX_, cylinderX_, rot(s, 0, 0), oz},
                 {coneY_, cylinderY_, rot(0, s, 0), o},
                 {coneZ_, cylinderZ_, rot(0, 0, s), ox}};
  for (const auto& arrow : arrows) {
    arrow.cone->SetTransformScale(Vector3(k));
    arrow.cone->SetTransformPosition(c + arrow.offset);
    arrow.cone->SetTransformOrientation(arrow.orientation);
    arrow.cylinder->SetTransformPosition(c - arrow.offset);
    arrow.cylinder->SetHeight(2.0f * s);
    arrow.cylinder->SetA(0.25f);
    arrow.cylinder->SetB(0.25f);
    arrow.cylinder->SetTransformOrientation(arrow.orientation);
  }
  const std::pair<morvex::PlaneSceneItem*, Quaternion> planes[3] = {{plane1_, o}, {plane2_, ox}, {plane3_, oz}};
  for (const auto& [plane, orientation] : planes) {
    plane->SetTransformPosition(c);
    plane->SetTransformOrientation(orientation);
    plane->SetWidth(4.0f * sphereRadius);
    plane->SetPlaneDepth(4.0f * sphereRadius);
  }
  for (morvex::PickableSceneItem* handle : handles_) renderer.AttachToRenderStream(*handle);
  coneX_->SetShowBoundingBox(selectedHandle_ == 0);
  coneY_->SetShowBoundingBox(selectedHandle_ == 1);
  coneZ_->SetShowBoundingBox(selectedHandle_ == 2);
  plane1_->SetShowBoundingBox(selectedHandle_ == 3);
  plane2_->SetShowBoundingBox(selectedHandle_ == 4);
  plane3_->SetShowBoundingBox(selectedHandle_ == 5);
}

void MoveTool::Drag(const std::vector<morvex::PickableSceneItem*>& picked, morvex::PickableSceneItem& first,
                    const Vector3& sphereCentre, morvex::Camera& camera, morvex::IRenderer& renderer) {
  const int x = static_cast<int>(mouseX_), y = static_cast<int>(mouseY_);
  Vector3 nearPoint, farPoint;
  {
    CameraView view(renderer, &camera);
    nearPoint = renderer.Unproject(x, y, 0.0f);
    farPoint = renderer.Unproject(x, y, 1.0f);
  }
  const auto ray = Direction(farPoint - nearPoint);
  const morvex::Matrix4 w = first.GetWorldMatrix();
  const auto axis = [&](int i) -> std::optional<Vector3> {
    if (globalAxes_) return kAxes[i];
    if (selectedHandle_ <= 2) return Direction(ApplyToDirection(w, kAxes[i]));
    return Direction(first.GetTransformOrientation() * kAxes[i]);
  };
  std::optional<Vector3> normal;
  if (selectedHandle_ <= 2) {
    static const int kCandidates[3][2] = {{1, 2}, {2, 0}, {1, 0}};
    const auto a = axis(kCandidates[selectedHandle_][0]), b = axis(kCandidates[selectedHandle_][1]);
    // A direction that cannot be normalised (a zero scale, or a zero-length
    // ray) gives no drag plane rather than NaN in the items' transforms.
    if (ray && a && b) normal = Score(*a, *ray) > Score(*b, *ray) ? a : b;
  } else {
    static const int kPlaneNormals[3] = {1, 2, 0};
    normal = axis(kPlaneNormals[selectedHandle_ - 3]);
  }
  Vector3 hit;
  float t = 0.0f;
  morvex::Plane plane;
  if (normal) plane.Init(*normal, glm::dot(*normal, sphereCentre));
  if (!normal || !plane.LineTest(nearPoint, farPoint, t, hit)) {
    dragging_ = false;
    return;
  }
  Vector3 delta(0.0f);
  if (dragging_) {
    delta = hit - lastHit_;
    const Vector3& mask = kMasks[selectedHandle_];
    if (globalAxes_) {
      delta *= mask;
    } else {
      const Vector3 local = ApplyToDirection(first.GetWorldMatrixInverse(), delta);
      delta = ApplyToDirection(w, local * mask);
    }
  } else {
    dragging_ = true;
  }
  lastHit_ = hit;
  if (glm::dot(delta, delta) > 0.0f && std::isfinite(glm::dot(delta, delta))) {
    moved_ = true;
    for (morvex::PickableSceneItem* item : picked) item->SetTransformPosition(item->GetTransformPosition() + delta);
  }
}
