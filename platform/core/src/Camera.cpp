#include <morvex/Camera.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include <morvex/Archive.h>
#include <morvex/CameraManager.h>
#include <morvex/IRenderer.h>
#include <morvex/Keyboard.h>
#include <morvex/Mouse.h>
#include <morvex/BoundedObject.h>
#include <morvex/PickableManager.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/Ray.h>
#include <morvex/Property.h>
#include <morvex/Slot.h>

#include "RecordFields.h"

namespace morvex {

namespace {

constexpr float kTiny = 1e-6f;

// A unit vector not parallel to `dir`, for an up vector that cannot be used.
Vector3 AnyPerpendicularUp(const Vector3& dir) {
  return std::fabs(dir.y) < 0.9f ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(0.0f, 0.0f, 1.0f);
}

}  // namespace

Camera::Camera(AbstractSceneItemFactory& factory)
    : BranchSceneItem(factory),
      activated_("Activated", false),
      positionChanged_("PositionChanged", false),
      viewDirectionChanged_("ViewDirectionChanged", false) {
  activated_.SetSceneItem(*this);
  positionChanged_.SetSceneItem(*this);
  viewDirectionChanged_.SetSceneItem(*this);
  RebuildLocalMatrix();
  CameraManager::GetInstance().Add(this);
}

Camera::~Camera() { CameraManager::GetInstance().Remove(this); }

void Camera::SetHasChanged(bool changed) { BranchSceneItem::SetHasChanged(changed); }
bool Camera::GetIsWindowListener() const { return true; }
bool Camera::GetIsCamera() const { return true; }

void Camera::UpdateViewpoint(double, IRenderer&) {}

// The frame is seen through the active camera: another camera in the scene
// sets no view (its projection would outlast it and distort the queued
// items). With no active camera at all, every camera sets its own.
void Camera::Render(double time, IRenderer& renderer) {
  UpdateViewpoint(time, renderer);
  viewPushed_ = active_ || CameraManager::GetInstance().GetActiveCamera() == nullptr;
  if (!viewPushed_) return;
  renderer.PushMatrix();
  renderer.SetViewTransform(fieldOfView_, width_, height_, near_, far_, GetLocalMatrix());
}

void Camera::RenderPost(double time, IRenderer& renderer) {
  if (!viewPushed_) return;
  viewPushed_ = false;
  // Picking draws the candidates with their world matrices, so it runs while
  // this camera's view is still current.
  PickUnderMouse(time, renderer);
  renderer.PopMatrix();
}

void Camera::PickUnderMouse(double time, IRenderer& renderer) {
  Mouse& mouse = Mouse::GetInstance();
  const bool down = mouse.IsButtonDown(Mouse::LEFT);
  const bool released = leftButtonWasDown_ && !down;
  leftButtonWasDown_ = down;
  if (!pickingEnabled_ || !released) return;
  PickableManager& picking = PickableManager::GetInstance();
  const Mouse::Point& at = mouse.GetPosition();
  PickableSceneItem* item = pickingType_ == Picker::BoundingVolumePicking
                                ? PickByBoundingVolume(renderer, at.x, at.y)
                                : picking.PickableAtLocation(time, renderer, at.x, at.y, true, true);
  const bool add = Keyboard::GetInstance().IsKeyDown(Keyboard::CONTROL);
  picking.DoPick(item, add, add);
}

// The nearest visible, pickable item whose world bounding sphere the ray
// from the near to the far plane under (x, y) meets.
PickableSceneItem* Camera::PickByBoundingVolume(IRenderer& renderer, int x, int y) {
  const Vector3 nearPoint = renderer.Unproject(x, y, 0.0f);
  const Vector3 farPoint = renderer.Unproject(x, y, 1.0f);
  const Ray ray(nearPoint, farPoint - nearPoint);
  PickableManager& picking = PickableManager::GetInstance();
  PickableSceneItem* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (int i = 0; i < picking.Count(); ++i) {
    PickableSceneItem* candidate = picking.ItemAtIndex(i);
    if (!candidate || !candidate->GetIsVisible() || !candidate->GetIsPickable()) continue;
    BoundedObject* bounds = candidate->GetBoundedObjectInWorld();
    float distance = 0.0f;
    Vector3 hit;
    if (!bounds || !ray.Intersects(bounds->GetBoundingSphere(), distance, hit)) continue;
    if (!nearest || distance < nearestDistance) {
      nearest = candidate;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void Camera::ResetRendererState(IRenderer& renderer) { BranchSceneItem::ResetRendererState(renderer); }

void Camera::OnSignalConnectedToSlot(const AbstractSignal& signal) { BranchSceneItem::OnSignalConnectedToSlot(signal); }

void Camera::OnSize(int width, int height) {
  // A minimised window reports 0: keep the last usable size.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  UpdateFrustum();
}

void Camera::OnActiveStateChanged(bool) {}

void Camera::SetActive(bool active) {
  CameraManager& manager = CameraManager::GetInstance();
  if (active) {
    manager.SetActiveCamera(this);
  } else {
    if (manager.GetActiveCamera() == this) manager.SetActiveCamera(nullptr);
    active_ = false;
  }
}

bool Camera::GetActive() const { return active_; }
void Camera::Activate() { SetActive(true); }
void Camera::Deactivate() { SetActive(false); }
void Camera::SetCaptureInput(bool capture) { captureInput_ = capture; }
bool Camera::GetCaptureInput() const { return captureInput_; }

void Camera::SetPosition(const Vector3& position) {
  position_ = position;
  RebuildLocalMatrix();
  positionChanged_.Emit(position_);
  viewDirectionChanged_.Emit(lookAt_ - position_);
}

void Camera::SetLookAt(const Vector3& lookAt) {
  lookAt_ = lookAt;
  RebuildLocalMatrix();
  viewDirectionChanged_.Emit(lookAt_ - position_);
}

const Vector3& Camera::GetLookAt() const { return lookAt_; }

void Camera::SetUp(const Vector3& up) {
  up_ = up;
  RebuildLocalMatrix();
}

const Vector3& Camera::GetUp() const { return up_; }

void Camera::RebuildLocalMatrix() {
  Vector3 forward = lookAt_ - position_;
  if (glm::length(forward) < kTiny) {
    // Looking at its own eye: keep the direction of the current view.
    const Matrix4 eye = glm::inverse(localMatrix_);
    forward = -Vector3(eye[2]);
    if (glm::length(forward) < kTiny) forward = Vector3(0.0f, 0.0f, -1.0f);
  }
  forward = glm::normalize(forward);
  Vector3 up = up_;
  if (glm::length(glm::cross(forward, up)) < kTiny) up = AnyPerpendicularUp(forward);
  localMatrix_ = glm::lookAt(position_, position_ + forward, up);
  UpdateFrustum();
}

void Camera::SetLocalMatrix(const Matrix4& view) {
  localMatrix_ = view;
  const Matrix4 eye = glm::inverse(view);
  float distance = glm::length(lookAt_ - position_);
  if (distance < kTiny) distance = 1.0f;
  position_ = Vector3(eye[3]);
  Vector3 forward = -Vector3(eye[2]);
  if (glm::length(forward) > kTiny) forward = glm::normalize(forward);
  lookAt_ = position_ + forward * distance;
  up_ = Vector3(eye[1]);
  if (glm::length(up_) > kTiny) up_ = glm::normalize(up_);
  UpdateFrustum();
  positionChanged_.Emit(position_);
  viewDirectionChanged_.Emit(lookAt_ - position_);
}

const Matrix4& Camera::GetLocalMatrix() const { return localMatrix_; }

void Camera::UpdateFrustum() {
  const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  if (near_ <= 0.0f || far_ <= near_ || fieldOfView_ <= 0.0f || fieldOfView_ >= 180.0f) return;
  frustum_.ExtractPlanes(glm::perspective(glm::radians(fieldOfView_), aspect, near_, far_), localMatrix_);
}

Frustum& Camera::GetFrustum() { return frustum_; }
bool Camera::GetShowFrustum() const { return showFrustum_; }
void Camera::SetShowFrustum(bool show) {
  showFrustum_ = show;
  frustum_.SetDrawFrustum(show);
}

void Camera::SetNearClipPlane(float zNear) {
  near_ = zNear;
  UpdateFrustum();
}
float Camera::GetNearClipPlane() const { return near_; }
void Camera::SetFarClipPlane(float zFar) {
  far_ = zFar;
  UpdateFrustum();
}
float Camera::GetFarClipPlane() const { return far_; }
void Camera::SetFieldOfView(float degrees) {
  fieldOfView_ = degrees;
  UpdateFrustum();
}
float Camera::GetFieldOfView() const { return fieldOfView_; }

void Camera::SetPickingEnabled(bool enabled) { pickingEnabled_ = enabled; }
bool Camera::GetPickingEnabled() const { return pickingEnabled_; }
void Camera::SetPickingType(Picker::Type type) { pickingType_ = type; }
Picker::Type Camera::GetPickingType() const { return pickingType_; }
void Camera::SetDebugPicking(bool debug) { debugPicking_ = debug; }
bool Camera::GetDebugPicking() const { return debugPicking_; }

Camera& Camera::operator=(const Camera& other) {
  if (this == &other) return *this;
  BranchSceneItem::operator=(static_cast<const BranchSceneItem&>(other));
  captureInput_ = other.captureInput_;
  position_ = other.position_;
  lookAt_ = other.lookAt_;
  up_ = other.up_;
  localMatrix_ = other.localMatrix_;
  showFrustum_ = other.showFrustum_;
  frustum_.SetDrawFrustum(showFrustum_);
  near_ = other.near_;
  far_ = other.far_;
  fieldOfView_ = other.fieldOfView_;
  width_ = other.width_;
  height_ = other.height_;
  pickingEnabled_ = other.pickingEnabled_;
  pickingType_ = other.pickingType_;
  debugPicking_ = other.debugPicking_;
  UpdateFrustum();
  return *this;
}

SceneItem& Camera::operator=(const SceneItem& other) {
  if (auto* camera = dynamic_cast<const Camera*>(&other)) return *this = *camera;
  return BranchSceneItem::operator=(other);
}

void Camera::Serialize(Archive& archive) {
  BranchSceneItem::Serialize(archive);
  archive.Transfer(position_);
  archive.Transfer(lookAt_);
  archive.Transfer(up_);
  archive.Transfer(fieldOfView_);
  archive.Transfer(near_);
  archive.Transfer(far_);
  archive.Transfer(showFrustum_);
  archive.Transfer(pickingEnabled_);
  record::TransferEnum(archive, pickingType_, 2, "picking type", *this);
  archive.Transfer(debugPicking_);
  archive.Transfer(captureInput_);
  bool active = active_;
  archive.Transfer(active);
  if (archive.IsLoading()) {
    frustum_.SetDrawFrustum(showFrustum_);
    RebuildLocalMatrix();
    SetActive(active);
  }
}

void Camera::ExtendPropertyMap() {
  BranchSceneItem::ExtendPropertyMap();
  if (!properties_) return;
  using V3Property = TypedProperty<const Vector3&>;
  properties_->push_back(new V3Property("Position", Delegate0<const Vector3&>(this, &Camera::GetPosition),
                                        Delegate1<const Vector3&>(this, &Camera::SetPosition)));
  properties_->push_back(new V3Property("LookAt", Delegate0<const Vector3&>(this, &Camera::GetLookAt),
                                        Delegate1<const Vector3&>(this, &Camera::SetLookAt)));
  properties_->push_back(new V3Property("Up", Delegate0<const Vector3&>(this, &Camera::GetUp),
                                        Delegate1<const Vector3&>(this, &Camera::SetUp)));
  properties_->push_back(new TypedProperty<float>("FieldOfView", Delegate0<float>(this, &Camera::GetFieldOfView),
                                                  Delegate1<float>(this, &Camera::SetFieldOfView)));
  properties_->push_back(new TypedProperty<float>("NearClipPlane", Delegate0<float>(this, &Camera::GetNearClipPlane),
                                                  Delegate1<float>(this, &Camera::SetNearClipPlane)));
  properties_->push_back(new TypedProperty<float>("FarClipPlane", Delegate0<float>(this, &Camera::GetFarClipPlane),
                                                  Delegate1<float>(this, &Camera::SetFarClipPlane)));
  properties_->push_back(new TypedProperty<bool>("Active", Delegate0<bool>(this, &Camera::GetActive),
                                                 Delegate1<bool>(this, &Camera::SetActive)));
  properties_->push_back(new TypedProperty<bool>("PickingEnabled", Delegate0<bool>(this, &Camera::GetPickingEnabled),
                                                 Delegate1<bool>(this, &Camera::SetPickingEnabled)));
  properties_->push_back(new TypedProperty<bool>("ShowFrustum", Delegate0<bool>(this, &Camera::GetShowFrustum),
                                                 Delegate1<bool>(this, &Camera::SetShowFrustum)));
}

void Camera::ExtendSignalMap() {
  BranchSceneItem::ExtendSignalMap();
  if (!signals_) return;
  signals_->push_back(&activated_);
  signals_->push_back(&positionChanged_);
  signals_->push_back(&viewDirectionChanged_);
}

void Camera::ExtendSlotMap() {
  BranchSceneItem::ExtendSlotMap();
  if (!slots_) return;
  slots_->push_back(new VoidSlotForSceneItem(this, "Activate", Delegate0<>(this, &Camera::Activate)));
  slots_->push_back(new VoidSlotForSceneItem(this, "Deactivate", Delegate0<>(this, &Camera::Deactivate)));
  slots_->push_back(new TypedSceneItemSlot<const Vector3&>(
      this, "Position", Delegate1<const Vector3&>(this, &Camera::SetPosition), false));
  slots_->push_back(new TypedSceneItemSlot<const Vector3&>(this, "LookAt",
                                                           Delegate1<const Vector3&>(this, &Camera::SetLookAt), false));
}

Camera* CastSceneItemToCamera(SceneItem* item) { return dynamic_cast<Camera*>(item); }

}  // namespace morvex
