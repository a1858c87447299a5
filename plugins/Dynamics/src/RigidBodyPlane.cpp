#include <Dynamics/RigidBodyPlane.h>

#include <Dynamics/RigidBodySimulation.h>

#include "BulletConversions.h"
#include "RigidBodyComponentSystem.h"

#include <exception>

namespace morvex {

RigidBodyPlane::RigidBodyPlane(AbstractSceneItemFactory& factory) : PlaneSceneItem(factory) {
  SetSimulation(RigidBodyComponentSystem::GetSharedSimulation());
}

RigidBodyPlane::~RigidBodyPlane() {
  Clear();
  if (simulation_ != nullptr) simulation_->Release();
}

RigidBodyPlane& RigidBodyPlane::operator=(const RigidBodyPlane& other) {
  if (this != &other) PlaneSceneItem::operator=(other);
  return *this;
}

SceneItem& RigidBodyPlane::operator=(const SceneItem& other) {
  if (auto* plane = dynamic_cast<const RigidBodyPlane*>(&other)) *this = *plane;
  return *this;
}

void RigidBodyPlane::Render(double time, IRenderer& renderer) { PickableSceneItem::Render(time, renderer); }

void RigidBodyPlane::Serialize(Archive& archive) { PlaneSceneItem::Serialize(archive); }

void RigidBodyPlane::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  PrefabricatedMesh::OnSceneItemsLoaded(serialiser);
}

void RigidBodyPlane::ExtendPropertyMap() { PlaneSceneItem::ExtendPropertyMap(); }

void RigidBodyPlane::OnTransformChanged() {
  PlaneSceneItem::OnTransformChanged();
  SetMeshNeedsRebuilding();
}

// The body does not depend on the mesh: a mesh refused (over the mesh
// budget, say) still leaves the plane solid, and the refusal is passed on.
void RigidBodyPlane::BuildMesh() {
  std::exception_ptr meshFailure;
  try {
    PlaneSceneItem::BuildMesh();
  } catch (...) {
    meshFailure = std::current_exception();
  }
  if (simulation_ != nullptr) BuildBody();
  if (meshFailure) std::rethrow_exception(meshFailure);
}

void RigidBodyPlane::BuildBody() {
  Clear();
  const Plane& plane = GetPlane();
  shape_ = new btStaticPlaneShape(ToBullet(plane.GetNormal()), plane.GetDistance());
  btTransform start;
  start.setIdentity();
  start.setOrigin(ToBullet(GetTransform().Position()));
  motionState_ = new btDefaultMotionState(start);
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, motionState_, shape_, btVector3(0, 0, 0));
  body_ = new btRigidBody(info);
  simulation_->AddRigidBody(*this);
}

int RigidBodyPlane::GetRigidBodyId() const { return GetId(); }

void RigidBodyPlane::SetSimulation(RigidBodySimulation* simulation) {
  Clear();
  if (simulation != nullptr) simulation->AddRef();
  if (simulation_ != nullptr) simulation_->Release();
  simulation_ = simulation;
  SetMeshNeedsRebuilding();
}

void RigidBodyPlane::Clear() {
  if (simulation_ != nullptr && body_ != nullptr) simulation_->RemoveRigidBody(*this);
  delete body_;
  body_ = nullptr;
  delete motionState_;
  motionState_ = nullptr;
  delete shape_;
  shape_ = nullptr;
}

RigidBodyPlane* CastSceneItemToRigidBodyPlane(SceneItem* item) { return static_cast<RigidBodyPlane*>(item); }

}  // namespace morvex
