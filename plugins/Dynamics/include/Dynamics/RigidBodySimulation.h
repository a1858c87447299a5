// A scene item that owns one Bullet dynamics world: it steps the world in its
// Render pass with the frame clock, keeps the collision pairs and tests them
// after every internal step, and saves its settings and pairs with the scene.
#pragma once

#include <string>
#include <vector>

#include <Dynamics/CollisionPair.h>
#include <Dynamics/DynamicsExport.h>
#include <morvex/SceneItem.h>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace morvex {

class RigidBody;

class MORVEX_DYNAMICS_API RigidBodySimulation : public SceneItem {
 public:
  enum TickMode : int32_t { Independent = 0, FixedToFrameRate = 1 };

  explicit RigidBodySimulation(AbstractSceneItemFactory&);
  // Bodies are not removed here: their owners remove them first.
  ~RigidBodySimulation() override;

  // Mode 1 steps by the time since the previous Render; any other mode by
  // one fixed step of 1/60 s per call.
  void Render(double time, IRenderer&) override;
  void ResetRendererState(IRenderer&) override;
  void OnSignalConnectedToSlot(const AbstractSignal&) override;
  SceneItem& operator=(const SceneItem&) override;
  RigidBodySimulation& operator=(const RigidBodySimulation&);  // pairs and sub-steps
  void Serialize(Archive&) override;
  // Turns the loaded pair records into pairs; records whose bodies or slot
  // do not resolve are dropped.
  void OnSceneItemsLoaded(SceneSerialiser&) override;
  void ExtendPropertyMap() override;

  TickMode GetTickMode() const { return tickMode_; }
  void SetTickMode(TickMode mode) { tickMode_ = mode; }
  int GetSubSteps() const { return subSteps_; }
  void SetSubSteps(int steps) { subSteps_ = steps; }
  const Vector3& GetGravity() const { return gravity_; }
  void SetGravity(const Vector3&);

  void AddRigidBody(RigidBody&);     // the owner's body must exist
  void RemoveRigidBody(RigidBody&);  // also drops every pair naming the owner

  void AddCollisionPair(RigidBody& object1, RigidBody& object2, VoidSlotForSceneItem& slot, double frequency);
  void RemoveCollisionPair(RigidBody& object1, RigidBody& object2, VoidSlotForSceneItem& slot);
  void RemoveAllCollisionPairs();
  const std::vector<CollisionPair>& GetCollisionPairs() const { return pairs_; }
  int GetCollisionPairCount() const;
  const CollisionPair& GetCollisionPairAtIndex(int) const;
  // Tests every pair at the last render time. The slots of touching pairs
  // are called once the world's step is over, so that a slot may change
  // bodies and pairs.
  void TestCollisions();

  btDynamicsWorld* GetWorld() const { return world_; }
  // The simulation that owns a world, or null.
  static RigidBodySimulation* FromWorld(const btDynamicsWorld*);

 private:
  void Initialise();
  void CallTouchedSlots();

  TickMode tickMode_ = FixedToFrameRate;
  int subSteps_ = 2;
  Vector3 gravity_{0.0f, -10.0f, 0.0f};
  btBroadphaseInterface* broadphase_ = nullptr;
  btDefaultCollisionConfiguration* configuration_ = nullptr;
  btCollisionDispatcher* dispatcher_ = nullptr;
  btSequentialImpulseConstraintSolver* solver_ = nullptr;
  btDynamicsWorld* world_ = nullptr;
  std::vector<CollisionPair> pairs_;
  std::vector<int> pendingFirstIds_;
  std::vector<int> pendingSecondIds_;
  std::vector<int> pendingOwnerIds_;
  std::vector<std::string> pendingSlotNames_;
  std::vector<float> pendingFrequencies_;
  double lastRenderTime_ = 0;
  // Kept per simulation, so that several simulations rendered in one frame
  // each step by the time that passed for them.
  bool hasPreviousTime_ = false;
  double previousTime_ = 0;
  std::vector<VoidSlotForSceneItem*> touched_;
  bool stepping_ = false;
};

MORVEX_DYNAMICS_API RigidBodySimulation* CastSceneItemToRigidBodySimulation(SceneItem*);

}  // namespace morvex
