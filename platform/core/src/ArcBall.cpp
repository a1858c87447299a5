#include <morvex/ArcBall.h>

namespace morvex {

ArcBall::ArcBall(AbstractSceneItemFactory& factory) : Camera(factory) {}
ArcBall::~ArcBall() = default;

void ArcBall::SetStep(float step) { step_ = step; }
float ArcBall::GetStep() const { return step_; }

bool ArcBall::GetIsMouseListener() const { return true; }
bool ArcBall::GetIsKeyboardListener() const { return true; }
void ArcBall::OnMouseMove(Mouse::ButtonEnum, int, int) {}
void ArcBall::OnMouseButtonUp(Mouse::ButtonEnum) {}
void ArcBall::OnMouseButtonDown(Mouse::ButtonEnum) {}
void ArcBall::OnMouseWheel(int) {}
void ArcBall::OnKeyDown(Keyboard::Key) {}
void ArcBall::OnKeyUp(Keyboard::Key) {}

ArcBall* CastSceneItemToArcBall(SceneItem* item) { return dynamic_cast<ArcBall*>(item); }

}  // namespace morvex
