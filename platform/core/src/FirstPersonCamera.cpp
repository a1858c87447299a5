#include <morvex/FirstPersonCamera.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include <morvex/Archive.h>
#include <morvex/Property.h>

namespace morvex {

namespace {

constexpr float kTiny = 1e-6f;
// The view never turns closer than this to straight up or down, where the
// up vector would stop defining a sideways direction.
constexpr float kPoleMargin = 0.01f;

}  // namespace

FirstPersonCamera::FirstPersonCamera(AbstractSceneItemFactory& factory) : Camera(factory) {}

FirstPersonCamera::~FirstPersonCamera() = default;

FirstPersonCamera& FirstPersonCamera::operator=(const FirstPersonCamera& other) {
  if (this == &other) return *this;
  Camera::operator=(static_cast<const Camera&>(other));
  speed_ = other.speed_;
  pixelsPerRadian_ = other.pixelsPerRadian_;
  return *this;
}

SceneItem& FirstPersonCamera::operator=(const SceneItem& other) {
  if (auto* camera = dynamic_cast<const FirstPersonCamera*>(&other)) return *this = *camera;
  return Camera::operator=(other);
}

void FirstPersonCamera::SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
float FirstPersonCamera::GetSpeed() const { return speed_; }
void FirstPersonCamera::SetPixelsPerRadianOfRotation(float pixels) { pixelsPerRadian_ = pixels; }
float FirstPersonCamera::GetPixelsPerRadianOfRotation() const { return pixelsPerRadian_; }

void FirstPersonCamera::UpdateViewpoint(double time, IRenderer& renderer) {
  Camera::UpdateViewpoint(time, renderer);
  double seconds = haveLastTime_ ? (time - lastTime_) / 1000.0 : 0.0;
  if (seconds < 0.0) seconds = 0.0;
  lastTime_ = time;
  haveLastTime_ = true;

  if (!GetCaptureInput()) {
    // Releases are not delivered while input goes elsewhere: a key held now
    // must not walk the camera once capture is back.
    ForgetInput();
    return;
  }
  const float yawPixels = pendingYawPixels_, pitchPixels = pendingPitchPixels_;
  pendingYawPixels_ = pendingPitchPixels_ = 0.0f;

  Vector3 position = GetPosition();
  Vector3 offset = GetLookAt() - position;
  const Vector3 up = glm::length(GetUp()) > kTiny ? glm::normalize(GetUp()) : Vector3(0.0f, 1.0f, 0.0f);
  bool moved = false;

  if ((yawPixels != 0.0f || pitchPixels != 0.0f) && pixelsPerRadian_ > 0.0f && glm::length(offset) > kTiny) {
    offset = glm::angleAxis(-yawPixels / pixelsPerRadian_, up) * offset;
    const Vector3 side = glm::cross(glm::normalize(offset), up);
    if (glm::length(side) > kTiny) {
      const float current = std::acos(std::clamp(glm::dot(glm::normalize(offset), up), -1.0f, 1.0f));
      const float wanted = std::clamp(current + pitchPixels / pixelsPerRadian_, kPoleMargin, 3.14159265f - kPoleMargin);
      offset = glm::angleAxis(current - wanted, glm::normalize(side)) * offset;
    }
    moved = true;
  }

  const float along = (forward_ ? 1.0f : 0.0f) - (backward_ ? 1.0f : 0.0f);
  const float sideways = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
  const float step = speed_ * static_cast<float>(seconds);
  if ((along != 0.0f || sideways != 0.0f) && step != 0.0f && glm::length(offset) > kTiny) {
    const Vector3 direction = glm::normalize(offset);
    Vector3 side = glm::cross(direction, up);
    side = glm::length(side) > kTiny ? glm::normalize(side) : Vector3(0.0f);
    position += (direction * along + side * sideways) * step;
    moved = true;
  }

  if (moved) {
    SetPosition(position);
    SetLookAt(position + offset);
  }
}

bool FirstPersonCamera::GetIsMouseListener() const { return true; }
bool FirstPersonCamera::GetIsKeyboardListener() const { return true; }

void FirstPersonCamera::OnMouseMove(Mouse::ButtonEnum button, int x, int y) {
  if (havePointer_ && (buttonDown_ || button != Mouse::UNDEFINED)) {
    pendingYawPixels_ += static_cast<float>(x - lastX_);
    pendingPitchPixels_ += static_cast<float>(y - lastY_);
  }
  lastX_ = x;
  lastY_ = y;
  havePointer_ = true;
}

void FirstPersonCamera::OnMouseButtonUp(Mouse::ButtonEnum) { buttonDown_ = false; }

void FirstPersonCamera::OnMouseButtonDown(Mouse::ButtonEnum button) {
  if (button != Mouse::UNDEFINED) buttonDown_ = true;
}

void FirstPersonCamera::OnMouseWheel(int) {}

void FirstPersonCamera::OnKeyDown(Keyboard::Key key) {
  switch (key) {
    case Keyboard::W:
    case Keyboard::UP:
      forward_ = true;
      break;
    case Keyboard::S:
    case Keyboard::DOWN:
      backward_ = true;
      break;
    case Keyboard::A:
    case Keyboard::LEFT:
      left_ = true;
      break;
    case Keyboard::D:
    case Keyboard::RIGHT:
      right_ = true;
      break;
    default:
      break;
  }
}

void FirstPersonCamera::OnKeyUp(Keyboard::Key key) {
  switch (key) {
    case Keyboard::W:
    case Keyboard::UP:
      forward_ = false;
      break;
    case Keyboard::S:
    case Keyboard::DOWN:
      backward_ = false;
      break;
    case Keyboard::A:
    case Keyboard::LEFT:
      left_ = false;
      break;
    case Keyboard::D:
    case Keyboard::RIGHT:
      right_ = false;
      break;
    default:
      break;
  }
}

void FirstPersonCamera::OnActiveStateChanged(bool active) {
  Camera::OnActiveStateChanged(active);
  // Key and button releases are not seen while the window is inactive.
  if (!active) ForgetInput();
}

void FirstPersonCamera::ForgetInput() {
  forward_ = backward_ = left_ = right_ = false;
  buttonDown_ = false;
  havePointer_ = false;
  pendingYawPixels_ = pendingPitchPixels_ = 0.0f;
}

void FirstPersonCamera::Serialize(Archive& archive) {
  Camera::Serialize(archive);
  archive.Transfer(speed_);
  archive.Transfer(pixelsPerRadian_);
}

void FirstPersonCamera::RenderPost(double time, IRenderer& renderer) { Camera::RenderPost(time, renderer); }

void FirstPersonCamera::ExtendPropertyMap() {
  Camera::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<float>("Speed", Delegate0<float>(this, &FirstPersonCamera::GetSpeed),
                                                  Delegate1<float>(this, &FirstPersonCamera::SetSpeed)));
}

FirstPersonCamera* CastSceneItemToFirstPersonCamera(SceneItem* item) { return dynamic_cast<FirstPersonCamera*>(item); }

}  // namespace morvex
