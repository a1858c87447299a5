// A pickable item, shown as a cone, that emits physical objects: each emission
// makes a mesh instance of the emitter's mesh at the emitter, gives it a
// rigid-body component with the emitter's settings and keeps it as one of the
// emitter's embedded items. For collision pairs it is a compound of the bodies
// of its emitted items.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <Dynamics/DynamicsExport.h>
#include <Dynamics/RigidBody.h>
#include <Dynamics/RigidBodyObjectComponent.h>
#include <morvex/PickableSceneItemWithVisualMetaphor.h>
#include <morvex/Signal.h>

namespace morvex {

class AbstractSlot;
class Mesh;
class RigidBodySimulation;

class MORVEX_DYNAMICS_API RigidBodyMeshEmitter : public PickableSceneItemWithVisualMetaphor, public RigidBody {
 public:
  enum EmitMode : int32_t { Automatic = 0, Custom = 1 };
  using CollisionShape = RigidBodyObjectComponent::CollisionShape;

  // Takes the registered system's simulation (none without a system).
  explicit RigidBodyMeshEmitter(AbstractSceneItemFactory&);
  // Releases the emitted items and drops the collision pairs that name the emitter.
  ~RigidBodyMeshEmitter() override;
  // The settings and the simulation; the emitted items are released, not copied.
  RigidBodyMeshEmitter& operator=(const RigidBodyMeshEmitter&);

  void Render(double time, IRenderer&) override;
  SceneItem& operator=(const SceneItem&) override;
  void Serialize(Archive&) override;
  void OnSceneItemsLoaded(SceneSerialiser&) override;
  bool HasEmbeddedItems() const override;
  int GetEmbeddedItemCount() const override;
  SceneItem* GetEmbeddedItemAtIndex(int) const override;  // bad index: null
  bool RendersEmbeddedItems() const override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;
  void SetMaterial(Material*) override;  // also given to every emitted item
  Material* GetMaterial() const override;
  // The visual, then, in "Automatic" mode, an emission.
  void RenderPickable(double time, IRenderer&, bool pickPass) override;
  // The direction follows the item's new orientation.
  void OnTransformChanged() override;

  bool IsCompoundRigidBody() override;
  int GetCompoundRigidBodyCount() override;
  // The body of the i-th emitted item's rigid-body component; null outside
  // the list or while that body is not built.
  btRigidBody* GetRigidBodyAtIndex(int) override;
  btRigidBody* GetRigidBody() const override;
  int GetRigidBodyId() const override;
  SceneItem* GetRigidBodySceneItem() override;

  const Vector3& GetPosition() const;
  void SetPosition(const Vector3&);
  const Vector3& GetDirection() const { return direction_; }
  // Keeps the vector as given and turns the item so that its +Y axis points
  // along it; a zero vector leaves the orientation alone.
  void SetDirection(const Vector3&);
  float GetLinearVelocityMagnitude() const { return speed_; }
  void SetLinearVelocityMagnitude(float speed) { speed_ = speed; }
  const Vector3& GetAngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const Vector3& v) { angularVelocity_ = v; }
  Mesh* GetMesh() const { return mesh_; }
  void SetMesh(Mesh*);  // holds a reference; items already emitted keep theirs
  CollisionShape GetCollisionShape() const { return collisionShape_; }
  void SetCollisionShape(CollisionShape shape) { collisionShape_ = shape; }
  float GetMass() const { return mass_; }
  void SetMass(float);
  EmitMode GetEmitMode() const { return emitMode_; }
  void SetEmitMode(EmitMode);
  int GetEmitRate() const { return emitRate_; }
  void SetEmitRate(int);
  int GetEmitCount() const { return emitCount_; }
  void SetEmitCount(int count) { emitCount_ = count; }
  int GetDuration() const { return duration_; }
  void SetDuration(int);  // restarts the clock of every emitted item
  float GetEmitterWidth() const { return width_; }
  void SetEmitterWidth(float width) { width_ = width; }
  float GetEmitterDepth() const { return depth_; }
  void SetEmitterDepth(float depth) { depth_ = depth; }
  bool GetUpdatePosition() const { return (flags_ & UpdatePositionFlag) != 0; }
  void SetUpdatePosition(bool on) { SetFlag(UpdatePositionFlag, on); }
  bool GetUpdateOrientation() const { return (flags_ & UpdateOrientationFlag) != 0; }
  void SetUpdateOrientation(bool on) { SetFlag(UpdateOrientationFlag, on); }

  // In "Custom" mode, an emission at the clock's time; else nothing.
  void Emit();
  // Releases every emitted item.
  void Reset();
  // Takes a dying emitted item off the list.
  void OnRigidBodyMeshAboutToBeDestroyed(SceneItem&);

  VoidSignalForSceneItem onRigidBodyMeshEmitted_;

 private:
  enum : uint32_t { UpdatePositionFlag = 1, UpdateOrientationFlag = 2 };
  void SetFlag(uint32_t flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~flag); }
  void DoEmit(double time);
  void EmitItem();
  // Releases the emitted items (as Reset) and, when the simulation changes,
  // drops the pairs that name the emitter from the old one.
  void SetSimulation(RigidBodySimulation*);
  RigidBodySimulation* GetSimulation() const { return simulation_; }
  void ReleaseEmittedItems();
  // Hears of rigid-body components leaving their items.
  class ComponentWatch;
  void ForgetComponent(const RigidBodyObjectComponent*);
  void DropFromSimulation();

  int duration_ = 0;
  double lastEmissionTime_ = 0;
  RigidBodySimulation* simulation_ = nullptr;
  Vector3 direction_{0.0f, 1.0f, 0.0f};
  float speed_ = 0.0f;
  Vector3 angularVelocity_{0.0f};
  Mesh* mesh_ = nullptr;
  CollisionShape collisionShape_ = RigidBodyObjectComponent::Box;
  float mass_ = 0.0f;
  EmitMode emitMode_ = Custom;
  int emitRate_ = 0;
  int emitCount_ = 1;
  uint32_t flags_ = UpdatePositionFlag | UpdateOrientationFlag;
  float width_ = 0.0f;
  float depth_ = 0.0f;
  SceneItem* visual_ = nullptr;
  // Each holds one reference of the emitter's.
  std::vector<SceneItem*> items_;
  // The rigid-body component each item was given, null for none or once it
  // has been taken off the item, so that pair tests need not search for it.
  std::vector<RigidBodyObjectComponent*> components_;
  std::unique_ptr<ComponentWatch> componentWatch_;
  AbstractSceneItemFactory* meshInstanceFactory_ = nullptr;
  AbstractSlot* destructionSlot_ = nullptr;
  // Set by the destructor while an emission is being announced.
  bool* destroyedWatch_ = nullptr;
  // Set while SetDirection turns the item, so that the stored vector stays as given.
  bool settingDirection_ = false;
};

MORVEX_DYNAMICS_API RigidBodyMeshEmitter* CastSceneItemToRigidBodyMeshEmitter(SceneItem*);

}  // namespace morvex
