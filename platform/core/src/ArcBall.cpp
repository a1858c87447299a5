#include <morvex/ArcBall.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include <morvex/Property.h>

namespace morvex {

namespace {

constexpr float kTiny = 1e-6f;
// The eye never turns closer than this (radians) to the up vector's axis,
// where the up vector would stop defining a sideways direction.
constexpr float kPoleMargin = 0.01f;

}  // namespace

ArcBall::ArcBall(AbstractSceneItemFactory& factory) : Camera(factory) {}
ArcBall::~ArcBall() = default;

void ArcBall::SetStep(float degreesPerPixel) { step_ = degreesPerPixel; }
float ArcBall::GetStep() const { return step_; }

bool ArcBall::GetIsMouseListener() const { return true; }
bool ArcBall::GetIsKeyboardListener() const { return true; }

void ArcBall::OnMouseMove(Mouse::ButtonEnum, int x, int y) {
  if (havePointer_ && buttonDown_) {
    pendingX_ += static_cast<float>(x - lastX_);
    pendingY_ += static_cast<float>(y - lastY_);
  }
  lastX_ = x;
  lastY_ = y;
  havePointer_ = true;
}

void ArcBall::OnMouseButtonUp(Mouse::ButtonEnum) { buttonDown_ = false; }

void ArcBall::OnMouseButtonDown(Mouse::ButtonEnum button) {
  if (button != Mouse::UNDEFINED) buttonDown_ = true;
}

void ArcBall::OnMouseWheel(int) {}
void ArcBall::OnKeyDown(Keyboard::Key) {}
void ArcBall::OnKeyUp(Keyboard::Key) {}

void ArcBall::OnSize(int width, int height) { Camera::OnSize(width, height); }

void ArcBall::OnActiveStateChanged(bool active) {
  Camera::OnActiveStateChanged(active);
  // A button released while the window was inactive is never reported.
  if (!active) ForgetDrag();
}

void ArcBall::ForgetDrag() {
  buttonDown_ = false;
  havePointer_ = false;
  pendingX_ = pendingY_ = 0.0f;
}

void ArcBall::UpdateViewpoint(double time, IRenderer& renderer) {
  Camera::UpdateViewpoint(time, renderer);
  if (!GetCaptureInput()) {
    ForgetDrag();
    return;
  }
  const float across = pendingX_, along = pendingY_;
  pendingX_ = pendingY_ = 0.0f;
  Vector3 offset = GetPosition() - GetLookAt();
  if ((across == 0.0f && along == 0.0f) || glm::length(offset) <= kTiny) return;
  const Vector3 up = glm::length(GetUp()) > kTiny ? glm::normalize(GetUp()) : Vector3(0.0f, 1.0f, 0.0f);
  const float radiansPerPixel = glm::radians(step_);
  offset = glm::angleAxis(-across * radiansPerPixel, up) * offset;
  const Vector3 side = glm::cross(up, glm::normalize(offset));
  if (glm::length(side) > kTiny) {
    const float current = std::acos(std::clamp(glm::dot(glm::normalize(offset), up), -1.0f, 1.0f));
    const float wanted = std::clamp(current - along * radiansPerPixel, kPoleMargin, 3.14159265f - kPoleMargin);
    offset = glm::angleAxis(wanted - current, glm::normalize(side)) * offset;
  }
  SetPosition(GetLookAt() + offset);
}

void ArcBall::RenderPost(double time, IRenderer& renderer) { Camera::RenderPost(time, renderer); }

void ArcBall::ExtendPropertyMap() {
  Camera::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<float>("Step", Delegate0<float>(this, &ArcBall::GetStep),
                                                  Delegate1<float>(this, &ArcBall::SetStep)));
}

void ArcBall::ExtendSignalMap() { Camera::ExtendSignalMap(); }

ArcBall* CastSceneItemToArcBall(SceneItem* item) { return dynamic_cast<ArcBall*>(item); }

}  // namespace morvex
