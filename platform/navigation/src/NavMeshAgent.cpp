#include <ext_Pathfinding/NavMeshAgent.h>

#include <ext_Pathfinding/NavMeshCrowd.h>
#include <morvex/Archive.h>
#include <morvex/IRenderer.h>
#include <morvex/RCObject.h>

namespace morvex {

NavMeshAgent::NavMeshAgent(AbstractSceneItemFactory& factory) : PrefabricatedScene(factory), parameters_() {}

NavMeshAgent::~NavMeshAgent() {
  if (crowd_) crowd_->OnAgentAboutToBeDestroyed(*this);
}

void NavMeshAgent::SetScene(const std::string& v) { PrefabricatedScene::SetScene(v); }
const std::string& NavMeshAgent::GetScene() const { return PrefabricatedScene::GetScene(); }
void NavMeshAgent::SetSceneRoot(const std::string& v) { PrefabricatedScene::SetSceneRoot(v); }
const std::string& NavMeshAgent::GetSceneRoot() const { return PrefabricatedScene::GetSceneRoot(); }

void NavMeshAgent::SetCrowd(NavMeshCrowd* crowd) { SetCrowd(crowd, true); }

void NavMeshAgent::SetCrowd(NavMeshCrowd* crowd, bool addToCrowd) {
  if (!addToCrowd) {
    crowd_ = crowd;
    if (crowd) crowd->Remember(*this);
    return;
  }
  if (crowd == crowd_) {
    if (crowd) crowd->AddAgent(*this);
    return;
  }
  // Leaving the old crowd may drop the last reference but this one.
  RCPtr<NavMeshAgent> keep(this);
  if (crowd_) crowd_->RemoveAgent(*this, true, true);
  if (crowd) crowd->AddAgent(*this);
}

NavMeshCrowd* NavMeshAgent::GetCrowd() const { return crowd_; }

void NavMeshAgent::SetMaxAcceleration(float v) { maxAcceleration_ = v; }
float NavMeshAgent::GetMaxAcceleration() const { return maxAcceleration_; }
void NavMeshAgent::SetRadius(float v) { radius_ = v; }
float NavMeshAgent::GetRadius() const { return radius_; }
void NavMeshAgent::SetMaxSpeed(float v) { maxSpeed_ = v; }
float NavMeshAgent::GetMaxSpeed() const { return maxSpeed_; }
void NavMeshAgent::SetPathOptimisationRangeFactor(float v) { pathOptimisationRangeFactor_ = v; }
float NavMeshAgent::GetPathOptimisationRangeFactor() const { return pathOptimisationRangeFactor_; }
void NavMeshAgent::SetCollisionQueryRangeFactor(float v) { collisionQueryRangeFactor_ = v; }
float NavMeshAgent::GetCollisionQueryRangeFactor() { return collisionQueryRangeFactor_; }
void NavMeshAgent::SetSeparationWeight(float v) { separationWeight_ = v; }
float NavMeshAgent::GetSeparationWeight() const { return separationWeight_; }
void NavMeshAgent::SetAvoidanceQuality(float v) { avoidanceQuality_ = v; }
float NavMeshAgent::GetAvoidanceQuality() const { return avoidanceQuality_; }
void NavMeshAgent::SetAnticipateTurns(bool v) { anticipateTurns_ = v; }
bool NavMeshAgent::GetAnticipateTurns() const { return anticipateTurns_; }
void NavMeshAgent::SetOptimiseVision(bool v) { optimiseVision_ = v; }
bool NavMeshAgent::GetOptimiseVision() const { return optimiseVision_; }
void NavMeshAgent::SetOptimiseTopology(bool v) { optimiseTopology_ = v; }
bool NavMeshAgent::GetOptimiseTopology() const { return optimiseTopology_; }
void NavMeshAgent::SetAvoidObstacles(bool v) { avoidObstacles_ = v; }
bool NavMeshAgent::GetAvoidObstacles() const { return avoidObstacles_; }
void NavMeshAgent::SetSeparation(bool v) { separation_ = v; }
bool NavMeshAgent::GetSeparation() const { return separation_; }
void NavMeshAgent::SetStartPoint(const Vector3& v) { startPoint_ = v; }
const Vector3& NavMeshAgent::GetStartPoint() const { return startPoint_; }
void NavMeshAgent::SetEndPoint(const Vector3& v) { endPoint_ = v; }
const Vector3& NavMeshAgent::GetEndPoint() const { return endPoint_; }
void NavMeshAgent::SetRenderTime(double v) { renderTime_ = v; }
double NavMeshAgent::GetRenderTime() const { return renderTime_; }

void NavMeshAgent::SetMaterial(Material* material) { PickableSceneItem::SetMaterial(material); }
Material* NavMeshAgent::GetMaterial() const { return PickableSceneItem::GetMaterial(); }

dtCrowdAgentParams& NavMeshAgent::GetParameters() {
  parameters_ = dtCrowdAgentParams();
  parameters_.radius = radius_;
  parameters_.height = 2.0f;
  parameters_.maxAcceleration = maxAcceleration_;
  parameters_.maxSpeed = maxSpeed_;
  parameters_.collisionQueryRange = collisionQueryRangeFactor_ * radius_;
  parameters_.pathOptimizationRange = pathOptimisationRangeFactor_ * radius_;
  parameters_.separationWeight = separationWeight_;
  unsigned char flags = 0;
  if (anticipateTurns_) flags |= DT_CROWD_ANTICIPATE_TURNS;
  if (optimiseVision_) flags |= DT_CROWD_OPTIMIZE_VIS;
  if (optimiseTopology_) flags |= DT_CROWD_OPTIMIZE_TOPO;
  if (avoidObstacles_) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  if (separation_) flags |= DT_CROWD_SEPARATION;
  parameters_.updateFlags = flags;
  // Four qualities are set up; anything else (NaN included) falls to the nearest.
  const float q = avoidanceQuality_;
  parameters_.obstacleAvoidanceType = static_cast<unsigned char>(q >= 3.0f ? 3 : q >= 2.0f ? 2 : q >= 1.0f ? 1 : 0);
  parameters_.queryFilterType = 0;
  parameters_.userData = this;
  return parameters_;
}

bool NavMeshAgent::OnSceneLoaded(SceneSerialiser& serialiser) { return PrefabricatedScene::OnSceneLoaded(serialiser); }

void NavMeshAgent::Render(double time, IRenderer& renderer) {
  renderTime_ = time;
  PrefabricatedScene::Render(time, renderer);
}

void NavMeshAgent::RenderPickable(double, IRenderer& renderer, bool) {
  renderer.Render(0.0f, 0.0f, 0.0f, radius_, 0xffffffffu);
  renderer.Render(Vector3(0.0f), Vector3(0.0f, 2.0f, 0.0f));
}

void NavMeshAgent::ResetRendererState(IRenderer& renderer) { PrefabricatedScene::ResetRendererState(renderer); }

void NavMeshAgent::Serialize(Archive& archive) {
  PrefabricatedScene::Serialize(archive);
  for (float* v : {&maxAcceleration_, &radius_, &maxSpeed_, &pathOptimisationRangeFactor_, &collisionQueryRangeFactor_,
                   &separationWeight_, &avoidanceQuality_})
    archive.Transfer(*v);
  for (bool* v : {&anticipateTurns_, &optimiseVision_, &optimiseTopology_, &avoidObstacles_, &separation_})
    archive.Transfer(*v);
  archive.Transfer(startPoint_);
  archive.Transfer(endPoint_);
  archive.Transfer(renderTime_);
}

NavMeshAgent* CastSceneItemToNavMeshAgent(SceneItem* item) { return dynamic_cast<NavMeshAgent*>(item); }

}  // namespace morvex
