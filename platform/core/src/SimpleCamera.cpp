#include <morvex/SimpleCamera.h>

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

SimpleCamera* CastSceneItemToSimpleCamera(SceneItem* item) { return dynamic_cast<SimpleCamera*>(item); }

}  // namespace morvex
