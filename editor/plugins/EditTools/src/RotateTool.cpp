#include "RotateTool.h"

#include <morvexeditorlib/CameraView.h>
#include "GizmoMath.h"

#include <morvexeditorlib/Vantrel.h>

#include <morvex/BoundedObject.h>
#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/Circle.h>
#include <morvex/IRenderer.h>
#include <morvex/Keyboard.h>
#include <morvex/MaterialManager.h>
#include <morvex/PickableManager.h>
#include <morvex/Ray.h>
#include <morvex/SDK.h>
#include <morvex/Transform.h>

#include <QUndoStack>

#include <algorithm>
#include <cmath>

using morvex::Quaternion;
using morvex::Vector3;
using namespace edittools;

namespace {

morvex::Circle* MakeCircle(int stockMaterial) {
  auto* circle =
      static_cast<morvex::Circle*>(morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Circle));
  // Held by the tool until its end; pickable only while the tool is active.
  circle->AddRef();
  morvex::PickableManager::GetInstance().Remove(circle);
  circle->SetMaterial(morvex::MaterialManager::GetInstance().GetStockMaterial(stockMaterial));
  circle->SetSegments(36);
  return circle;
}

const Vector3 kAxes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};

}  // namespace

RotateTool::RotateTool() : VantrelTool("Rotate", "Edit", ":/rotate.png") {
  SetHelpText("LMB drag object axis to rotate picked object.");
  circleX_ = MakeCircle(3);
  circleY_ = MakeCircle(4);
  circleZ_ = MakeCircle(5);
  handles_ = {circleX_, circleY_, circleZ_};
}

RotateTool::~RotateTool() {
  for (morvex::PickableSceneItem* handle : handles_) handle->Release();
}

void RotateTool::OnMouseMove(morvex::Mouse::ButtonEnum, int x, int y) {
  mouseX_ = static_cast<float>(x);
  mouseY_ = static_cast<float>(y);
}

void RotateTool::OnMouseButtonDown(morvex::Mouse::ButtonEnum button) {
  if (button == morvex::Mouse::LEFT) handleTestPending_ = true;
  startTransforms_.OnPress(morvex::PickableManager::GetInstance().GetPickedItems(), dragging_ || moved_);
  pickPending_ = true;
  buttonHeld_ = true;
}

void RotateTool::OnMouseButtonUp(morvex::Mouse::ButtonEnum button) {
  if (button != morvex::Mouse::LEFT) return;
  selectedCircle_ = -1;
  if (auto command = startTransforms_.TakeCommand(moved_); command && GetVantrel())
    GetVantrel()->GetUndoStack()->push(command.release());
  dragging_ = false;
  moved_ = false;
  buttonHeld_ = false;
}

void RotateTool::Activate() {
  VantrelTool::Activate();
  morvex::CameraManager::GetInstance().SetCaptureInput(false);
  for (morvex::PickableSceneItem* handle : handles_) morvex::PickableManager::GetInstance().Add(handle);
}

void RotateTool::Deactivate() {
  VantrelTool::Deactivate();
  morvex::CameraManager::GetInstance().SetCaptureInput(true);
  for (morvex::PickableSceneItem* handle : handles_) morvex::PickableManager::GetInstance().Remove(handle);
}

bool RotateTool::IsCheckable() { return true; }
QKeySequence RotateTool::GetShortcut() { return QKeySequence(Qt::CTRL | Qt::Key_E); }

int RotateTool::CircleIndex(const morvex::PickableSceneItem* item) const {
  for (int i = 0; i < 3; ++i)
    if (handles_[i] == item) return i;
  return -1;
}

void RotateTool::Render(double timeMs, morvex::IRenderer& renderer) {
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
    if (hit && CircleIndex(hit) < 0)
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
    if (hit) selectedCircle_ = CircleIndex(hit);
  }
  VantrelTool::Render(timeMs, renderer);
  if (!camera) return;

  PlaceGizmo(picked, renderer);

  if (mouseX_ == previousMouseX_ && mouseY_ == previousMouseY_) return;
  if (buttonHeld_ && selectedCircle_ >= 0 && !Drag(picked, *camera, renderer)) return;
  previousMouseX_ = mouseX_;
  previousMouseY_ = mouseY_;
}

void RotateTool::PlaceGizmo(const std::vector<morvex::PickableSceneItem*>& picked, morvex::IRenderer& renderer) {
  CameraView view(renderer, morvex::CameraManager::GetInstance().GetActiveCamera());
  Vector3 c(0.0f);
  float r = 0.0f;
  for (morvex::PickableSceneItem* item : picked) {
    c += item->GetTransformPosition();
    if (morvex::BoundedObject* bounds = item->GetBoundedObjectInWorld())
      r = std::max(r, bounds->GetBoundingSphere().Radius());
  }
  c /= static_cast<float>(picked.size());
  const Quaternion o = picked[0]->GetTransformOrientation();
  const Quaternion orientations[3] = {o * QuarterTurnZ(), o, o * QuarterTurnX()};
  for (int i = 0; i < 3; ++i) {
    auto* circle = static_cast<morvex::Circle*>(handles_[i]);
    circle->SetTransformScale(Vector3(1.5f));
    circle->SetTransformPosition(c);
    circle->SetTransformOrientation(orientations[i]);
    circle->SetRadius(r);
    renderer.AttachToRenderStream(*circle);
    circle->SetShowBoundingBox(selectedCircle_ == i);
  }
}

bool RotateTool::Drag(const std::vector<morvex::PickableSceneItem*>& picked, morvex::Camera& camera,
                      morvex::IRenderer& renderer) {
  morvex::PickableSceneItem& first = *picked[0];
  morvex::BoundedObject* bounds = first.GetBoundedObjectInWorld();
  if (!bounds) return false;
  const morvex::Matrix4 w = first.GetWorldMatrix();
  const int x = static_cast<int>(mouseX_), y = static_cast<int>(mouseY_);
  Vector3 nearPoint, farPoint;
  {
    CameraView view(renderer, &camera);
    nearPoint = renderer.Unproject(x, y, 0.0f);
    farPoint = renderer.Unproject(x, y, 1.0f);
  }
  const auto direction = Direction(farPoint - nearPoint);
  morvex::Sphere sphere(bounds->GetBoundingSphere());
  sphere.Radius(sphere.Radius() * 1.5f);
  const Vector3 centre = sphere.Center();
  float distance = 0.0f;
  Vector3 hit;
  if (!direction || !morvex::Ray(nearPoint, *direction).Intersects(sphere, distance, hit)) {
    dragging_ = false;
    return false;
  }
  if (dragging_) {
    // The axis is normalised: a scaled item or parent would otherwise give a
    // quaternion that is not a rotation and skews the item further each frame.
    const auto axis = Direction(ApplyToDirection(w, kAxes[selectedCircle_]));
    const auto from = Direction(centre - lastHit_), to = Direction(centre - hit);
    if (axis && from && to) {
      float angle = SafeAcos(glm::dot(*from, *to));
      if (glm::dot(*axis, glm::cross(*from, *to)) < 0.0f) angle = -angle;
      const Quaternion q(std::cos(angle / 2.0f), std::sin(angle / 2.0f) * *axis);
      if (angle != 0.0f) moved_ = true;
      for (morvex::PickableSceneItem* item : picked) {
        morvex::Transform transform(item->GetTransform());
        transform.Orientation(q * transform.Orientation());
        item->SetTransform(transform);
      }
    }
  } else {
    dragging_ = true;
  }
  lastHit_ = hit;
  return true;
}
