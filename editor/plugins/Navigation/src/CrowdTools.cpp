#include "CrowdTools.h"

#include "NavigationScene.h"

#include <ext_Pathfinding/NavMeshAgent.h>
#include <ext_Pathfinding/NavMeshCrowd.h>
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvexeditorlib/Vantrel.h>

#include <morvex/Camera.h>
#include <morvex/CameraManager.h>

using namespace navigationtools;

namespace {

QComboBox* CrowdList(QComboBox*& options, morvex::SceneItem* scene) {
  if (!options) options = new QComboBox();
  Fill(*options, FindInScene<morvex::NavMeshCrowd>(scene, kCrowdClsid));
  return options;
}

}  // namespace

AgentTool::AgentTool() : VantrelTool("Add Crowd Agent", "Navigation", ":/crowd.png") {}

void AgentTool::OnMouseMove(morvex::Mouse::ButtonEnum, int x, int y) {
  mouseX_ = static_cast<float>(x);
  mouseY_ = static_cast<float>(y);
}

void AgentTool::OnMouseButtonUp(morvex::Mouse::ButtonEnum button) {
  if (button == morvex::Mouse::LEFT) requestPending_ = true;
}

bool AgentTool::IsCheckable() { return true; }
QWidget* AgentTool::GetConfigurationWidget() { return CrowdList(options_, GetScene()); }

void AgentTool::Render(double timeMs, morvex::IRenderer& renderer) {
  VantrelTool::Render(timeMs, renderer);
  if (!requestPending_) return;
  requestPending_ = false;
  morvex::NavMeshCrowd* crowd = Chosen<morvex::NavMeshCrowd>(options_, GetScene(), kCrowdClsid);
  morvex::Camera* camera = morvex::CameraManager::GetInstance().GetActiveCamera();
  morvex::TiledNavMesh* navMesh = crowd ? crowd->GetNavMesh() : nullptr;
  if (!navMesh || !camera) return;
  morvex::Vector3 hit;
  if (!LocalHit(*navMesh, *camera, renderer, static_cast<int>(mouseX_), static_cast<int>(mouseY_), hit)) return;
  const morvex::Vector3 world(navMesh->GetWorldMatrix() * morvex::Vector4(hit, 1.0f));
  morvex::NavMeshAgent* agent = crowd->CreateAgent(world);
  if (!agent) return;
  agent->SetEmbeddedParent(crowd);
  if (GetVantrel()) GetVantrel()->AddSceneItem(agent, nullptr);
}

TargetTool::TargetTool() : VantrelTool("Move Crowd Agent(s)", "Navigation", ":/target.png") {
  SetHelpText("LMB to move the selected agents to the target point.");
}

void TargetTool::OnMouseMove(morvex::Mouse::ButtonEnum, int x, int y) {
  mouseX_ = static_cast<float>(x);
  mouseY_ = static_cast<float>(y);
}

void TargetTool::OnMouseButtonUp(morvex::Mouse::ButtonEnum button) {
  if (button == morvex::Mouse::LEFT) requestPending_ = true;
}

bool TargetTool::IsCheckable() { return true; }
QWidget* TargetTool::GetConfigurationWidget() { return CrowdList(options_, GetScene()); }

void TargetTool::Render(double timeMs, morvex::IRenderer& renderer) {
  VantrelTool::Render(timeMs, renderer);
  if (!requestPending_) return;
  morvex::NavMeshCrowd* crowd = Chosen<morvex::NavMeshCrowd>(options_, GetScene(), kCrowdClsid);
  morvex::Camera* camera = morvex::CameraManager::GetInstance().GetActiveCamera();
  morvex::TiledNavMesh* navMesh = crowd ? crowd->GetNavMesh() : nullptr;
  if (!navMesh || !camera) return;
  morvex::Vector3 hit;
  if (!LocalHit(*navMesh, *camera, renderer, static_cast<int>(mouseX_), static_cast<int>(mouseY_), hit)) return;
  crowd->SetTargetPoint(hit);
  requestPending_ = false;
}
