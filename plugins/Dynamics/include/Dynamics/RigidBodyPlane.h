// The core's plane item with a static Bullet plane in the shared simulation:
// bodies fall onto it and rest there. The body is rebuilt with the mesh.
#pragma once

#include <Dynamics/DynamicsExport.h>
#include <Dynamics/RigidBody.h>
#include <morvex/PlaneSceneItem.h>

class btDefaultMotionState;
class btRigidBody;
class btStaticPlaneShape;

namespace morvex {

class RigidBodySimulation;

class MORVEX_DYNAMICS_API RigidBodyPlane : public PlaneSceneItem, public RigidBody {
 public:
  // Takes the registered system's simulation (none without a system).
  explicit RigidBodyPlane(AbstractSceneItemFactory&);
  ~RigidBodyPlane() override;
  // The plane only; the body follows at the next mesh rebuild.
  RigidBodyPlane& operator=(const RigidBodyPlane&);

  void Render(double time, IRenderer&) override;
  SceneItem& operator=(const SceneItem&) override;
  void Serialize(Archive&) override;
  void OnSceneItemsLoaded(SceneSerialiser&) override;
  void ExtendPropertyMap() override;
  // The body follows the new position at the next mesh rebuild.
  void OnTransformChanged() override;
  // The visible plane, then a static body for the plane moved by the item's
  // position; the item's orientation and scale do not turn the body.
  void BuildMesh() override;

  btRigidBody* GetRigidBody() const override { return body_; }
  int GetRigidBodyId() const override;
  SceneItem* GetRigidBodySceneItem() override { return this; }

  RigidBodySimulation* GetSimulation() const { return simulation_; }
  // Takes the body out of the old simulation; the new one gets it at the
  // next mesh rebuild. The plane holds a reference on its simulation so
  // that the world outlives the body in it.
  void SetSimulation(RigidBodySimulation*);

 private:
  void Clear();
  void BuildBody();

  RigidBodySimulation* simulation_ = nullptr;
  btStaticPlaneShape* shape_ = nullptr;
  btRigidBody* body_ = nullptr;
  btDefaultMotionState* motionState_ = nullptr;
};

MORVEX_DYNAMICS_API RigidBodyPlane* CastSceneItemToRigidBodyPlane(SceneItem*);

}  // namespace morvex
