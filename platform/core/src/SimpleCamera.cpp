#include <morvex/SimpleCamera.h>

#include <morvex/Property.h>
#include <morvex/Slot.h>

namespace morvex {

SimpleCamera::SimpleCamera(AbstractSceneItemFactory& factory) : Camera(factory) {}
SimpleCamera::~SimpleCamera() = default;

void SimpleCamera::SetMode(Mode mode) { mode_ = mode; }
SimpleCamera::Mode SimpleCamera::GetMode() const { return mode_; }
void SimpleCamera::ActivatePanMode() { mode_ = Pan; }
void SimpleCamera::ActivateRotateMode() { mode_ = Rotate; }

bool SimpleCamera::GetIsKeyboardListener() const { return true; }
void SimpleCamera::OnKeyDown(Keyboard::Key) {}
void SimpleCamera::OnKeyUp(Keyboard::Key) {}
bool SimpleCamera::GetIsMouseListener() const { return true; }
void SimpleCamera::OnMouseMove(Mouse::ButtonEnum, int, int) {}
void SimpleCamera::OnMouseButtonUp(Mouse::ButtonEnum) {}
void SimpleCamera::OnMouseButtonDown(Mouse::ButtonEnum) {}
void SimpleCamera::OnMouseWheel(int) {}
void SimpleCamera::OnActiveStateChanged(bool active) { Camera::OnActiveStateChanged(active); }

void SimpleCamera::ExtendPropertyMap() {
  Camera::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new EnumProperty<Mode>("Mode", Delegate0<Mode>(this, &SimpleCamera::GetMode),
                                                Delegate1<Mode>(this, &SimpleCamera::SetMode),
                                                {{"Pan", Pan}, {"Rotate", Rotate}}));
}

void SimpleCamera::ExtendSlotMap() {
  Camera::ExtendSlotMap();
  if (!slots_) return;
  slots_->push_back(
      new VoidSlotForSceneItem(this, "ActivatePanMode", Delegate0<>(this, &SimpleCamera::ActivatePanMode)));
  slots_->push_back(
      new VoidSlotForSceneItem(this, "ActivateRotateMode", Delegate0<>(this, &SimpleCamera::ActivateRotateMode)));
}

SimpleCamera* CastSceneItemToSimpleCamera(SceneItem* item) { return dynamic_cast<SimpleCamera*>(item); }

}  // namespace morvex
