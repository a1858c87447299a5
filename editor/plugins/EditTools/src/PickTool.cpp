#include "PickTool.h"

#include <morvex/Camera.h>
#include <morvex/CameraManager.h>

PickTool::PickTool() : VantrelTool("Pick", "Edit", ":/pick.png") {
  SetHelpText("LMB to pick an object. LMB + CTRL to pick multiple objects.");
}

void PickTool::OnMouseMove(morvex::Mouse::ButtonEnum, int, int) {}
void PickTool::OnMouseButtonUp(morvex::Mouse::ButtonEnum) {}

void PickTool::Activate() {
  VantrelTool::Activate();
  if (morvex::Camera* camera = morvex::CameraManager::GetInstance().GetActiveCamera()) camera->SetPickingEnabled(true);
}

void PickTool::Deactivate() {
  VantrelTool::Deactivate();
  // Every camera, so one that became active meanwhile stops picking too.
  morvex::CameraManager& cameras = morvex::CameraManager::GetInstance();
  for (int i = 0; i < cameras.Size(); ++i)
    if (morvex::Camera* camera = cameras.CameraAtIndex(i)) camera->SetPickingEnabled(false);
}

QWidget* PickTool::GetConfigurationWidget() { return nullptr; }
bool PickTool::IsCheckable() { return true; }
QKeySequence PickTool::GetShortcut() { return QKeySequence(Qt::CTRL | Qt::Key_S); }
void PickTool::Render(double timeMs, morvex::IRenderer& renderer) { VantrelTool::Render(timeMs, renderer); }
