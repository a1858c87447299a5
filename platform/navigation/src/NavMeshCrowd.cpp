#include <ext_Pathfinding/NavMeshCrowd.h>

#include <ext_Pathfinding/NavMeshAgent.h>
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/Material.h>
#include <morvex/SDK.h>
#include <morvex/SceneSerialiser.h>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "PathfindingIds.h"
#include "RecastBuild.h"

namespace morvex {

namespace {

const char* const kSourceFile = "platform/navigation/NavMeshCrowd";

bool Finite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A long pause (a breakpoint, a loaded scene) must not throw agents across the map.
constexpr double LongestStepSeconds = 0.1;

// The four avoidance qualities an agent's AvoidanceQuality picks from, low to high.
void SetAvoidanceQualities(dtCrowd& crowd) {
  const unsigned char divisions[4] = {5, 5, 7, 7};
  const unsigned char rings[4] = {2, 2, 2, 3};
  const unsigned char depths[4] = {1, 2, 2, 3};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(i);
    params.velBias = 0.5f;
    params.adaptiveDivs = divisions[i];
    params.adaptiveRings = rings[i];
    params.adaptiveDepth = depths[i];
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

}  // namespace

NavMeshCrowd::NavMeshCrowd(AbstractSceneItemFactory& factory)
    : SceneItem(factory),
      agentDestroyed_(this, "OnAgentAboutToBeDestroyed", {this, &NavMeshCrowd::OnAgentAboutToBeDestroyed}, true),
      navMeshDestroyed_(this, "OnNavMeshAboutToBeDestroyed", {this, &NavMeshCrowd::OnNavMeshAboutToBeDestroyed}, true) {
}

NavMeshCrowd::~NavMeshCrowd() {
  Detach();
  for (Member& m : members_) {
    m.agent->onAboutToBeDestroyed_.Disconnect(&agentDestroyed_);
    if (m.agent->GetCrowd() == this) m.agent->SetCrowd(nullptr, false);
  }
  members_.clear();
  for (NavMeshAgent* agent : naming_) {
    agent->onAboutToBeDestroyed_.Disconnect(&agentDestroyed_);
    if (agent->GetCrowd() == this) agent->SetCrowd(nullptr, false);
  }
  naming_.clear();
  if (navMesh_) {
    navMesh_->onAboutToBeDestroyed_.Disconnect(&navMeshDestroyed_);
    navMesh_->Release();
  }
  if (agentMaterial_) agentMaterial_->Release();
}

void NavMeshCrowd::SetAgentScene(const std::string& v) { agentScene_ = v; }
const std::string& NavMeshCrowd::GetAgentScene() const { return agentScene_; }
void NavMeshCrowd::SetAgentSceneRoot(const std::string& v) { agentSceneRoot_ = v; }
const std::string& NavMeshCrowd::GetAgentSceneRoot() const { return agentSceneRoot_; }

void NavMeshCrowd::SetAgentMaterial(Material* material) {
  if (material == agentMaterial_) return;
  if (material) material->AddRef();
  if (agentMaterial_) agentMaterial_->Release();
  agentMaterial_ = material;
}
Material* NavMeshCrowd::GetAgentMaterial() const { return agentMaterial_; }

void NavMeshCrowd::SetNavMesh(TiledNavMesh* navMesh) {
  if (navMesh == navMesh_) return;
  Detach();
  if (navMesh) {
    navMesh->AddRef();
    navMesh->onAboutToBeDestroyed_.Connect(&navMeshDestroyed_);
  }
  TiledNavMesh* old = navMesh_;
  navMesh_ = navMesh;
  if (old) {
    old->onAboutToBeDestroyed_.Disconnect(&navMeshDestroyed_);
    old->Release();
  }
}

void NavMeshCrowd::OnNavMeshAboutToBeDestroyed(SceneItem& item) {
  if (&item != navMesh_) return;
  Detach();
  navMesh_ = nullptr;
}
TiledNavMesh* NavMeshCrowd::GetNavMesh() const { return navMesh_; }

void NavMeshCrowd::SetMaxAgents(int n) {
  if (n == maxAgents_) return;
  maxAgents_ = n;
  Detach();
}
int NavMeshCrowd::GetMaxAgents() const { return maxAgents_; }

void NavMeshCrowd::SetTargetPoint(const Vector3& point) {
  targetPoint_ = point;
  hasTarget_ = true;
  if (!EnsureAttached()) return;
  for (Member& m : members_) RequestTarget(m);
}
const Vector3& NavMeshCrowd::GetTargetPoint() const { return targetPoint_; }

void NavMeshCrowd::SetAgentMaxAcceleration(float v) { settings_.maxAcceleration = v; }
float NavMeshCrowd::GetAgentMaxAcceleration() const { return settings_.maxAcceleration; }
void NavMeshCrowd::SetAgentMaxSpeed(float v) { settings_.maxSpeed = v; }
float NavMeshCrowd::GetAgentMaxSpeed() const { return settings_.maxSpeed; }
void NavMeshCrowd::SetAgentPathOptimisationRangeFactor(float v) { settings_.pathOptimisationRangeFactor = v; }
float NavMeshCrowd::GetAgentPathOptimisationRangeFactor() const { return settings_.pathOptimisationRangeFactor; }
void NavMeshCrowd::SetAgentCollisionQueryRangeFactor(float v) { settings_.collisionQueryRangeFactor = v; }
float NavMeshCrowd::GetAgentCollisionQueryRangeFactor() { return settings_.collisionQueryRangeFactor; }
void NavMeshCrowd::SetAgentRadius(float v) { settings_.radius = v; }
float NavMeshCrowd::GetAgentRadius() const { return settings_.radius; }
void NavMeshCrowd::SetSeparationWeight(float v) { settings_.separationWeight = v; }
float NavMeshCrowd::GetSeparationWeight() const { return settings_.separationWeight; }
void NavMeshCrowd::SetAvoidanceQuality(float v) { settings_.avoidanceQuality = v; }
float NavMeshCrowd::GetAvoidanceQuality() const { return settings_.avoidanceQuality; }
void NavMeshCrowd::SetAnticipateTurns(bool v) { settings_.anticipateTurns = v; }
bool NavMeshCrowd::GetAnticipateTurns() const { return settings_.anticipateTurns; }
void NavMeshCrowd::SetOptimiseVision(bool v) { settings_.optimiseVision = v; }
bool NavMeshCrowd::GetOptimiseVision() const { return settings_.optimiseVision; }
void NavMeshCrowd::SetOptimiseTopology(bool v) { settings_.optimiseTopology = v; }
bool NavMeshCrowd::GetOptimiseTopology() const { return settings_.optimiseTopology; }
void NavMeshCrowd::SetAvoidObstacles(bool v) { settings_.avoidObstacles = v; }
bool NavMeshCrowd::GetAvoidObstacles() const { return settings_.avoidObstacles; }
void NavMeshCrowd::SetSeparation(bool v) { settings_.separation = v; }
bool NavMeshCrowd::GetSeparation() const { return settings_.separation; }

Vector3 NavMeshCrowd::ToLocal(const Vector3& world) const {
  return Vector3(navMesh_->GetWorldMatrixInverse() * Vector4(world, 1.0f));
}

NavMeshCrowd::Member* NavMeshCrowd::Find(const SceneItem& item) {
  for (Member& m : members_)
    if (m.agent == &item) return &m;
  return nullptr;
}

void NavMeshCrowd::Detach() {
  if (crowd_) dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  for (Member& m : members_) m.index = -1;
}

bool NavMeshCrowd::EnsureAttached() {
  dtNavMesh* handle = navMesh_ ? navMesh_->GetHandle() : nullptr;
  if (!handle) {
    Detach();
    return false;
  }
  if (crowd_ && attachedGeneration_ == navMesh_->GetGeneration()) return true;
  // The mesh was built again or changed: start over on it from where the agents stand.
  Detach();
  float radius = settings_.radius;
  for (const Member& m : members_) radius = std::max(radius, m.agent->GetRadius());
  crowd_ = dtAllocCrowd();
  if (!crowd_ || maxAgents_ < 1 || !crowd_->init(maxAgents_, std::max(radius, 0.01f), handle)) {
    Detach();
    return false;
  }
  SetAvoidanceQualities(*crowd_);
  attachedGeneration_ = navMesh_->GetGeneration();
  firstFrame_ = true;
  for (Member& m : members_) Steer(m);
  return true;
}

void NavMeshCrowd::Steer(Member& m) {
  dtCrowdAgentParams params = m.agent->GetParameters();
  params.height = navMesh_->GetAgentHeight();
  const Vector3 local = ToLocal(m.agent->GetTransformPosition());
  // Detour turns positions into cells without checks: a point that is not finite stays unsteered.
  if (!Finite(local)) return;
  const float position[3] = {local.x, local.y, local.z};
  m.index = crowd_->addAgent(position, &params);
  if (m.index >= 0 && hasTarget_) RequestTarget(m);
}

void NavMeshCrowd::RequestTarget(Member& m) {
  if (!crowd_ || m.index < 0) return;
  if (!Finite(targetPoint_)) {
    crowd_->resetMoveTarget(m.index);
    return;
  }
  const float extents[3] = {std::max(2.0f * settings_.radius, 1.0f), std::max(navMesh_->GetAgentHeight(), 2.0f),
                            std::max(2.0f * settings_.radius, 1.0f)};
  const float target[3] = {targetPoint_.x, targetPoint_.y, targetPoint_.z};
  dtPolyRef ref = 0;
  float nearest[3];
  const dtNavMeshQuery* query = crowd_->getNavMeshQuery();
  if (dtStatusSucceed(query->findNearestPoly(target, extents, crowd_->getFilter(0), &ref, nearest)) && ref) {
    crowd_->requestMoveTarget(m.index, ref, nearest);
  } else {
    crowd_->resetMoveTarget(m.index);
  }
}

NavMeshAgent* NavMeshCrowd::CreateAgent(const Vector3& worldPoint) {
  if (!EnsureAttached() || static_cast<int>(members_.size()) >= maxAgents_) return nullptr;
  const Vector3 local = ToLocal(worldPoint);
  if (!Finite(local)) return nullptr;
  const float point[3] = {local.x, local.y, local.z};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(crowd_->getNavMeshQuery()->findNearestPoly(point, crowd_->getQueryHalfExtents(),
                                                                crowd_->getFilter(0), &ref, nearest)) ||
      !ref)
    return nullptr;
  SceneItem* item = SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "", navigation::AgentClsid);
  auto* agent = dynamic_cast<NavMeshAgent*>(item);
  if (!agent) {
    if (item) item->Destroy();
    return nullptr;
  }
  agent->SetMaxAcceleration(settings_.maxAcceleration);
  agent->SetMaxSpeed(settings_.maxSpeed);
  agent->SetPathOptimisationRangeFactor(settings_.pathOptimisationRangeFactor);
  agent->SetCollisionQueryRangeFactor(settings_.collisionQueryRangeFactor);
  agent->SetRadius(settings_.radius);
  agent->SetSeparationWeight(settings_.separationWeight);
  agent->SetAvoidanceQuality(settings_.avoidanceQuality);
  agent->SetAnticipateTurns(settings_.anticipateTurns);
  agent->SetOptimiseVision(settings_.optimiseVision);
  agent->SetOptimiseTopology(settings_.optimiseTopology);
  agent->SetAvoidObstacles(settings_.avoidObstacles);
  agent->SetSeparation(settings_.separation);
  agent->SetScene(agentScene_);
  agent->SetSceneRoot(agentSceneRoot_);
  agent->SetMaterial(agentMaterial_);
  const Vector3 placed(navMesh_->GetWorldMatrix() * Vector4(nearest[0], nearest[1], nearest[2], 1.0f));
  agent->SetTransformPosition(placed);
  agent->SetStartPoint(placed);
  AddAgent(*agent);
  return agent;
}

void NavMeshCrowd::AddAgent(NavMeshAgent& agent) {
  if (Find(agent)) return;
  RCPtr<NavMeshAgent> keep(&agent);
  if (NavMeshCrowd* other = agent.GetCrowd(); other && other != this) other->RemoveAgent(agent, true, true);
  SceneItem::AddEmbeddedItem(agent);
  if (agent.GetEmbeddedParent() != this) return;
  naming_.erase(std::remove(naming_.begin(), naming_.end(), &agent), naming_.end());
  agent.onAboutToBeDestroyed_.Connect(&agentDestroyed_);
  const bool attached = crowd_ && navMesh_ && attachedGeneration_ == navMesh_->GetGeneration();
  members_.push_back({&agent, -1});
  agent.SetCrowd(this, false);
  if (attached) {
    Steer(members_.back());
  } else {
    EnsureAttached();
  }
}

void NavMeshCrowd::RemoveAgent(NavMeshAgent& agent, bool release, bool clearCrowd) {
  Member* m = Find(agent);
  if (!m) return;
  if (crowd_ && m->index >= 0) crowd_->removeAgent(m->index);
  members_.erase(members_.begin() + (m - members_.data()));
  if (clearCrowd) {
    agent.onAboutToBeDestroyed_.Disconnect(&agentDestroyed_);
    agent.SetCrowd(nullptr, false);
  } else {
    Remember(agent);
  }
  if (!release) agent.AddRef();
  SceneItem::RemoveEmbeddedItem(agent);
}

void NavMeshCrowd::Remember(NavMeshAgent& agent) {
  if (Find(agent) || std::find(naming_.begin(), naming_.end(), &agent) != naming_.end()) return;
  naming_.push_back(&agent);
  agent.onAboutToBeDestroyed_.Connect(&agentDestroyed_);
}

void NavMeshCrowd::RemoveAgents() { RemoveAgents(true, true); }

void NavMeshCrowd::RemoveAgents(bool release, bool clearCrowd) {
  while (!members_.empty()) RemoveAgent(*members_.back().agent, release, clearCrowd);
}

void NavMeshCrowd::Build() {
  Detach();
  EnsureAttached();
}

void NavMeshCrowd::UpdateAgentParameters(NavMeshAgent& agent) {
  Member* m = Find(agent);
  if (!m || !EnsureAttached() || m->index < 0) return;
  dtCrowdAgentParams params = agent.GetParameters();
  params.height = navMesh_->GetAgentHeight();
  crowd_->updateAgentParameters(m->index, &params);
}

void NavMeshCrowd::OnAgentAboutToBeDestroyed(SceneItem& item) {
  naming_.erase(std::remove(naming_.begin(), naming_.end(), &item), naming_.end());
  Member* m = Find(item);
  if (!m) return;
  if (crowd_ && m->index >= 0) crowd_->removeAgent(m->index);
  members_.erase(members_.begin() + (m - members_.data()));
}

void NavMeshCrowd::Render(double time, IRenderer& renderer) {
  if (EnsureAttached()) {
    double step = 0.0;
    if (!firstFrame_) step = std::clamp((time - lastTime_) / 1000.0, 0.0, LongestStepSeconds);
    firstFrame_ = false;
    lastTime_ = time;
    if (step > 0.0) crowd_->update(static_cast<float>(step), nullptr);
    const Matrix4& toWorld = navMesh_->GetWorldMatrix();
    for (Member& m : members_) {
      if (m.index < 0) continue;
      const dtCrowdAgent* a = crowd_->getAgent(m.index);
      if (!a || !a->active) continue;
      m.agent->SetTransformPosition(Vector3(toWorld * Vector4(a->npos[0], a->npos[1], a->npos[2], 1.0f)));
    }
  }
  // A snapshot: drawing may not change the list, but an agent's own code might.
  std::vector<NavMeshAgent*> agents;
  agents.reserve(members_.size());
  for (const Member& m : members_) agents.push_back(m.agent);
  for (NavMeshAgent* agent : agents) agent->Render(time, renderer);
}

void NavMeshCrowd::ResetRendererState(IRenderer& renderer) { SceneItem::ResetRendererState(renderer); }

bool NavMeshCrowd::OnSceneLoaded(SceneSerialiser& serialiser) {
  const bool result = SceneItem::OnSceneLoaded(serialiser);
  if (savedNavMeshId_) SetNavMesh(dynamic_cast<TiledNavMesh*>(serialiser.GetSceneItemById(savedNavMeshId_)));
  if (savedMaterialId_) SetAgentMaterial(dynamic_cast<Material*>(serialiser.GetSceneItemById(savedMaterialId_)));
  savedNavMeshId_ = savedMaterialId_ = 0;
  Detach();
  return result;
}

void NavMeshCrowd::AddEmbeddedItem(SceneItem& item) {
  if (auto* agent = dynamic_cast<NavMeshAgent*>(&item)) {
    AddAgent(*agent);
  } else {
    SceneItem::AddEmbeddedItem(item);
  }
}

void NavMeshCrowd::RemoveEmbeddedItem(SceneItem& item) {
  if (Member* m = Find(item)) {
    RemoveAgent(*m->agent, true, true);
  } else {
    SceneItem::RemoveEmbeddedItem(item);
  }
}

bool NavMeshCrowd::HasEmbeddedItems() const { return SceneItem::HasEmbeddedItems(); }
int NavMeshCrowd::GetEmbeddedItemCount() const { return SceneItem::GetEmbeddedItemCount(); }
SceneItem* NavMeshCrowd::GetEmbeddedItemAtIndex(int i) const { return SceneItem::GetEmbeddedItemAtIndex(i); }
bool NavMeshCrowd::RendersEmbeddedItems() const { return true; }

void NavMeshCrowd::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  int32_t navMeshId = navMesh_ ? navMesh_->GetId() : 0;
  int32_t materialId = agentMaterial_ ? agentMaterial_->GetId() : 0;
  int32_t maxAgents = maxAgents_;
  std::string scene = agentScene_, sceneRoot = agentSceneRoot_;
  Vector3 target = targetPoint_;
  bool hasTarget = hasTarget_;
  AgentSettings s = settings_;
  archive.Transfer(navMeshId);
  archive.Transfer(materialId);
  archive.Transfer(maxAgents);
  archive.Transfer(scene);
  archive.Transfer(sceneRoot);
  archive.Transfer(target);
  archive.Transfer(hasTarget);
  for (float* v : {&s.maxAcceleration, &s.maxSpeed, &s.pathOptimisationRangeFactor, &s.collisionQueryRangeFactor,
                   &s.radius, &s.separationWeight, &s.avoidanceQuality})
    archive.Transfer(*v);
  for (bool* v : {&s.anticipateTurns, &s.optimiseVision, &s.optimiseTopology, &s.avoidObstacles, &s.separation})
    archive.Transfer(*v);
  if (!archive.IsLoading()) {
    archive.WriteInt32(static_cast<int32_t>(members_.size()));
    for (const Member& m : members_) m.agent->Serialize(archive);
    return;
  }
  const int32_t count = archive.ReadCount("crowd agents", SceneItem::MinimumRecordSize);
  RemoveAgents();
  savedNavMeshId_ = navMeshId;
  savedMaterialId_ = materialId;
  maxAgents_ = maxAgents;
  agentScene_ = scene;
  agentSceneRoot_ = sceneRoot;
  targetPoint_ = target;
  hasTarget_ = hasTarget;
  settings_ = s;
  for (int32_t i = 0; i < count; ++i) {
    SceneItem* item = SceneItem::Unserialize(archive);
    auto* agent = dynamic_cast<NavMeshAgent*>(item);
    if (!agent) {
      const std::string type = item->GetTypeName();
      item->Destroy();
      MORVEX_THROW(navigation::Describe("NavMeshCrowd", GetInstanceName()) + ": agent record " + std::to_string(i + 1) +
                   " holds a " + type);
    }
    AddAgent(*agent);
  }
}

NavMeshCrowd* CastSceneItemToNavMeshCrowd(SceneItem* item) { return dynamic_cast<NavMeshCrowd*>(item); }

}  // namespace morvex
