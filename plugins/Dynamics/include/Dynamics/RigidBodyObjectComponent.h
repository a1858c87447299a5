// The entity component that gives a pickable scene item (its owner) a rigid
// body in the shared simulation. The body's shape comes from the owner's
// bounds (box or sphere) or, for a height map, from its mesh; as the world
// steps, the body moves the owner.
#pragma once

#include <cstdint>

#include <Dynamics/DynamicsExport.h>
#include <Dynamics/RigidBody.h>
#include <morvex/AbstractComponent.h>
#include <morvex/Transform.h>

class btCollisionShape;
class btRigidBody;
class btStridingMeshInterface;

namespace morvex {

class HeightMap;
class PickableSceneItem;
class RigidBodyObjectComponentMotionState;
class RigidBodySimulation;

class MORVEX_DYNAMICS_API RigidBodyObjectComponent : public AbstractComponent, public RigidBody {
 public:
  enum CollisionShape : int32_t { Sphere = 0, Box = 1, HeightMapShape = 2 };

  RigidBodyObjectComponent();  // takes the simulation of the registered RigidBodyComponentSystem
  RigidBodyObjectComponent(const RigidBodyObjectComponent&);  // settings only; the copy builds its own body
  RigidBodyObjectComponent& operator=(const RigidBodyObjectComponent&);
  ~RigidBodyObjectComponent() override;

  void ExtendPropertyMap() override;
  void ExtendSlotMap() override;
  void Serialize(Archive&) override;
  void OnSceneItemsLoaded(SceneSerialiser&) override;
  void OnAddedTo(SceneItem&) override;
  virtual RigidBodyObjectComponent& operator=(const AbstractComponent&);

  btRigidBody* GetRigidBody() const override { return body_; }
  // The owner stands for the body, so pairs naming the component are shown
  // by the owner's name and come back when a scene is loaded.
  int GetRigidBodyId() const override;
  SceneItem* GetRigidBodySceneItem() override;

  const Transform& GetInitialTransform() const { return initialTransform_; }
  void SetInitialTransform(const Transform& t) { initialTransform_ = t; }
  const Vector3& GetLinearVelocity() const { return linearVelocity_; }
  void SetLinearVelocity(const Vector3& v) { linearVelocity_ = v; }
  const Vector3& GetAngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& v) { angularVelocity_ = v; }
  float GetMass() const { return mass_; }
  void SetMass(float);
  float GetFriction() const { return friction_; }
  void SetFriction(float);
  float GetRestitution() const { return restitution_; }
  void SetRestitution(float);
  CollisionShape GetCollisionShape() const { return collisionShape_; }
  void SetCollisionShape(CollisionShape);
  int GetDuration() const { return duration_; }
  void SetDuration(int);  // restarts the duration clock
  bool GetResetOnLoad() const { return (flags_ & ResetOnLoadFlag) != 0; }
  void SetResetOnLoad(bool on) { SetFlag(ResetOnLoadFlag, on); }
  bool GetUpdatePosition() const { return (flags_ & UpdatePositionFlag) != 0; }
  void SetUpdatePosition(bool on) { SetFlag(UpdatePositionFlag, on); }
  bool GetUpdateOrientation() const { return (flags_ & UpdateOrientationFlag) != 0; }
  void SetUpdateOrientation(bool on) { SetFlag(UpdateOrientationFlag, on); }
  PickableSceneItem* GetPickableSceneItem() const { return owner_; }
  void SetPickableSceneItem(PickableSceneItem* owner) { owner_ = owner; }

  Transform GetTransform() const;
  Vector3 GetTransformPosition() const;
  Quaternion GetTransformOrientation() const;
  Vector3 GetTransformScale() const;
  void SetTransform(const Transform&);
  void SetTransformPosition(const Vector3&);
  void SetTransformOrientation(const Quaternion&);
  void SetTransformScale(const Vector3&);

  // Once per system update: expires the owner when its duration has run
  // out, else builds the body when it needs building.
  void Render(double time, IRenderer&);
  void BuildObject();
  void Reset();
  void Activate();
  void Deactivate();
  void SetCurrentTransformAsInitialTransform();

  // The system detaches its components before it lets its simulation go.
  void SetSimulation(RigidBodySimulation*);
  RigidBodySimulation* GetSimulation() const { return simulation_; }

 protected:
  bool GetObjectNeedsRebuilding() const { return (flags_ & NeedsRebuildingFlag) != 0; }
  void SetObjectNeedsRebuilding(bool on) { SetFlag(NeedsRebuildingFlag, on); }

 private:
  enum : uint8_t { UpdatePositionFlag = 1, UpdateOrientationFlag = 2, ResetOnLoadFlag = 4, NeedsRebuildingFlag = 8 };
  void SetFlag(uint8_t flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~flag); }
  void Clear();
  // The triangles of a height-map shape come back in the argument.
  btCollisionShape* MakeShape(btStridingMeshInterface*& triangles);
  btCollisionShape* MakeHeightMapShape(const HeightMap&, btStridingMeshInterface*& triangles);

  Transform initialTransform_;
  Vector3 linearVelocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  float mass_ = 0.0f;
  float restitution_ = 0.5f;
  float friction_ = 0.5f;
  CollisionShape collisionShape_ = Box;
  RigidBodySimulation* simulation_ = nullptr;
  RigidBodyObjectComponentMotionState* motionState_ = nullptr;
  btCollisionShape* shape_ = nullptr;
  btStridingMeshInterface* triangles_ = nullptr;  // the height-map shape's data, released with it
  btRigidBody* body_ = nullptr;
  int duration_ = 0;
  double startTime_ = 0;
  uint8_t flags_ = UpdatePositionFlag | UpdateOrientationFlag | NeedsRebuildingFlag;
  PickableSceneItem* owner_ = nullptr;
  int pendingOwnerId_ = 0;
  bool releaseRequested_ = false;
};

}  // namespace morvex
