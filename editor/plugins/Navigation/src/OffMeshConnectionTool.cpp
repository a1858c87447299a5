#include "OffMeshConnectionTool.h"

#include "NavigationScene.h"
#include "OffMeshConnectionCommand.h"

#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvexeditorlib/Vantrel.h>

#include <morvex/Camera.h>
#include <morvex/CameraManager.h>
#include <morvex/Keyboard.h>

#include <QComboBox>
#include <QRadioButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWidget>

using namespace navigationtools;

namespace {

const char* const kStartHelp = "LMB to add start point. Shift + LMB to remove.";
const char* const kEndHelp = "LMB to add end point or ESC to restart.";

}  // namespace

OffMeshConnectionTool::OffMeshConnectionTool() : VantrelTool("Off Mesh Connection", "Navigation", ":/connection.png") {
  SetHelpText(kStartHelp);
}

void OffMeshConnectionTool::OnMouseMove(morvex::Mouse::ButtonEnum, int x, int y) {
  mouseX_ = static_cast<float>(x);
  mouseY_ = static_cast<float>(y);
}

void OffMeshConnectionTool::OnMouseButtonUp(morvex::Mouse::ButtonEnum button) {
  if (button != morvex::Mouse::LEFT) return;
  if (step_ == WaitingForStart) {
    startX_ = mouseX_;
    startY_ = mouseY_;
    if (morvex::Keyboard::GetInstance().IsKeyDown(morvex::Keyboard::SHIFT)) {
      step_ = RemovalRequested;
    } else {
      step_ = StartGiven;
      startHitPending_ = true;
      haveStartHit_ = false;
      SetHelpText(kEndHelp);
    }
  } else if (step_ == StartGiven) {
    step_ = AddRequested;
    endX_ = mouseX_;
    endY_ = mouseY_;
    SetHelpText(kStartHelp);
  }
}

void OffMeshConnectionTool::OnKeyDown(morvex::Keyboard::Key key) {
  if (key == morvex::Keyboard::ESCAPE) Restart();
}

void OffMeshConnectionTool::Restart() {
  step_ = WaitingForStart;
  startHitPending_ = false;
  haveStartHit_ = false;
  SetHelpText(kStartHelp);
}

bool OffMeshConnectionTool::IsCheckable() { return true; }

QWidget* OffMeshConnectionTool::GetConfigurationWidget() {
  if (!options_) {
    options_ = new QWidget();
    auto* layout = new QVBoxLayout(options_);
    meshes_ = new QComboBox(options_);
    bidirectional_ = new QRadioButton("Bidirectional", options_);
    unidirectional_ = new QRadioButton("Unidirectional", options_);
    bidirectional_->setChecked(true);
    layout->addWidget(meshes_);
    layout->addWidget(bidirectional_);
    layout->addWidget(unidirectional_);
    return options_;
  }
  Fill(*meshes_, FindInScene<morvex::TiledNavMesh>(GetScene(), kTiledNavMeshClsid));
  return options_;
}

void OffMeshConnectionTool::Render(double timeMs, morvex::IRenderer& renderer) {
  VantrelTool::Render(timeMs, renderer);
  if (!startHitPending_ && step_ != AddRequested && step_ != RemovalRequested) return;
  morvex::TiledNavMesh* navMesh = Chosen<morvex::TiledNavMesh>(meshes_, GetScene(), kTiledNavMeshClsid);
  morvex::Camera* camera = morvex::CameraManager::GetInstance().GetActiveCamera();
  if (startHitPending_) {
    startHitPending_ = false;
    haveStartHit_ =
        navMesh && camera &&
        LocalHit(*navMesh, *camera, renderer, static_cast<int>(startX_), static_cast<int>(startY_), startHit_);
    if (!haveStartHit_) {
      Restart();
      return;
    }
    startMeshId_ = navMesh->GetId();
  }
  if (step_ != AddRequested && step_ != RemovalRequested) return;
  const int step = step_;
  step_ = WaitingForStart;
  if (!navMesh || !camera || !GetVantrel()) return;
  QUndoStack& undo = *GetVantrel()->GetUndoStack();
  if (step == AddRequested) {
    morvex::Vector3 end;
    if (!haveStartHit_ || navMesh->GetId() != startMeshId_) return;
    haveStartHit_ = false;
    if (!LocalHit(*navMesh, *camera, renderer, static_cast<int>(endX_), static_cast<int>(endY_), end)) return;
    const bool bidirectional = !bidirectional_ || bidirectional_->isChecked();
    undo.push(new OffMeshConnectionCommand(navMesh->GetId(), startHit_, end, bidirectional, true));
    return;
  }
  morvex::Vector3 point, other;
  bool bidirectional = true;
  if (!LocalHit(*navMesh, *camera, renderer, static_cast<int>(startX_), static_cast<int>(startY_), point)) return;
  if (!navMesh->GetOffMeshConnection(point, other, bidirectional)) return;
  undo.push(new OffMeshConnectionCommand(navMesh->GetId(), point, other, bidirectional, false));
}
