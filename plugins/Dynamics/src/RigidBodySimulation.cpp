#include <Dynamics/RigidBodySimulation.h>

#include <algorithm>
#include <map>

#include <btBulletDynamicsCommon.h>
#include <Dynamics/RigidBody.h>
#include <morvex/Archive.h>
#include <morvex/Property.h>
#include <morvex/SceneSerialiser.h>
#include <morvex/Slot.h>

#include "BulletConversions.h"
#include "DynamicsEnums.h"
#include "RigidBodyLookup.h"
#include "SynchronizingDynamicsWorld.h"

namespace morvex {

namespace {

// Lets the tick callback, which receives only the world, find its simulation.
// Never destroyed: a simulation that the SDK releases at process exit may
// leave it after every other static object is gone.
std::map<const btDynamicsWorld*, RigidBodySimulation*>& SimulationsByWorld() {
  static auto* simulations = new std::map<const btDynamicsWorld*, RigidBodySimulation*>;
  return *simulations;
}

void OnInternalTick(btDynamicsWorld* world, btScalar) {
  if (RigidBodySimulation* simulation = RigidBodySimulation::FromWorld(world)) simulation->TestCollisions();
}

constexpr float FixedStep = 1.0f / 60.0f;
constexpr float MillisecondsToSeconds = 0.001f;
// One pair record: two body ids, the slot owner's id, a name length and a frequency.
constexpr int MinimumPairRecordSize = 20;

}  // namespace

RigidBodySimulation* RigidBodySimulation::FromWorld(const btDynamicsWorld* world) {
  auto& simulations = SimulationsByWorld();
  auto it = simulations.find(world);
  return it == simulations.end() ? nullptr : it->second;
}

RigidBodySimulation::RigidBodySimulation(AbstractSceneItemFactory& factory) : SceneItem(factory) { Initialise(); }

void RigidBodySimulation::Initialise() {
  broadphase_ = new btDbvtBroadphase();
  btDefaultCollisionConstructionInfo info;
  configuration_ = new btDefaultCollisionConfiguration(info);
  dispatcher_ = new btCollisionDispatcher(configuration_);
  solver_ = new btSequentialImpulseConstraintSolver();
  world_ = new SynchronizingDynamicsWorld(dispatcher_, broadphase_, solver_, configuration_);
  world_->setGravity(ToBullet(gravity_));
  SimulationsByWorld()[world_] = this;
  world_->setInternalTickCallback(&OnInternalTick, nullptr, false);
}

RigidBodySimulation::~RigidBodySimulation() {
  SimulationsByWorld().erase(world_);
  delete world_;
  delete solver_;
  delete dispatcher_;
  delete configuration_;
  delete broadphase_;
}

void RigidBodySimulation::Render(double time, IRenderer&) {
  if (!hasPreviousTime_) {
    hasPreviousTime_ = true;
    previousTime_ = time;
  }
  stepping_ = true;
  if (tickMode_ == FixedToFrameRate) {
    const float dt = static_cast<float>((time - previousTime_) * static_cast<double>(MillisecondsToSeconds));
    const int steps = dt > FixedStep ? static_cast<int>(dt * 60.0f) : 1;
    world_->stepSimulation(dt, steps, FixedStep);
  } else {
    world_->stepSimulation(FixedStep, subSteps_, FixedStep);
  }
  stepping_ = false;
  lastRenderTime_ = time;
  previousTime_ = time;
  CallTouchedSlots();
}

void RigidBodySimulation::ResetRendererState(IRenderer&) {}

void RigidBodySimulation::OnSignalConnectedToSlot(const AbstractSignal& signal) {
  SceneItem::OnSignalConnectedToSlot(signal);
}

SceneItem& RigidBodySimulation::operator=(const SceneItem& other) {
  if (auto* simulation = dynamic_cast<const RigidBodySimulation*>(&other)) {
    if (simulation != this) *this = *simulation;
  }
  return *this;
}

RigidBodySimulation& RigidBodySimulation::operator=(const RigidBodySimulation& other) {
  if (&other == this) return *this;
  SceneItem::operator=(other);
  pairs_ = other.pairs_;
  subSteps_ = other.subSteps_;
  return *this;
}

void RigidBodySimulation::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBullet(gravity_));
}

void RigidBodySimulation::ExtendPropertyMap() {
  properties_->push_back(
      new EnumProperty<TickMode>("TickMode", Delegate0<TickMode>(this, &RigidBodySimulation::GetTickMode),
                                 Delegate1<TickMode, void>(this, &RigidBodySimulation::SetTickMode), TickModeNames()));
  properties_->push_back(new TypedProperty<int>("SubSteps", Delegate0<int>(this, &RigidBodySimulation::GetSubSteps),
                                                Delegate1<int, void>(this, &RigidBodySimulation::SetSubSteps)));
  properties_->push_back(
      new TypedProperty<const Vector3&>("Gravity", Delegate0<const Vector3&>(this, &RigidBodySimulation::GetGravity),
                                        Delegate1<const Vector3&, void>(this, &RigidBodySimulation::SetGravity)));
}

void RigidBodySimulation::AddRigidBody(RigidBody& body) {
  if (btRigidBody* rigidBody = body.GetRigidBody()) world_->addRigidBody(rigidBody);
}

void RigidBodySimulation::RemoveRigidBody(RigidBody& body) {
  if (btRigidBody* rigidBody = body.GetRigidBody()) world_->removeRigidBody(rigidBody);
  pairs_.erase(
      std::remove_if(pairs_.begin(), pairs_.end(),
                     [&body](const CollisionPair& p) { return p.GetObject1() == &body || p.GetObject2() == &body; }),
      pairs_.end());
}

void RigidBodySimulation::AddCollisionPair(RigidBody& object1, RigidBody& object2, VoidSlotForSceneItem& slot,
                                           double frequency) {
  pairs_.emplace_back(&object1, &object2, &slot, frequency);
}

void RigidBodySimulation::RemoveCollisionPair(RigidBody& object1, RigidBody& object2, VoidSlotForSceneItem& slot) {
  auto it = std::find_if(pairs_.begin(), pairs_.end(), [&](const CollisionPair& p) {
    return p.GetObject1() == &object1 && p.GetObject2() == &object2 && p.GetSlot() == &slot;
  });
  if (it != pairs_.end()) pairs_.erase(it);
}

void RigidBodySimulation::RemoveAllCollisionPairs() { pairs_.clear(); }

int RigidBodySimulation::GetCollisionPairCount() const { return static_cast<int>(pairs_.size()); }

const CollisionPair& RigidBodySimulation::GetCollisionPairAtIndex(int index) const { return pairs_[index]; }

void RigidBodySimulation::TestCollisions() {
  for (CollisionPair& pair : pairs_) {
    if (pair.Test(*world_, lastRenderTime_)) touched_.push_back(pair.GetSlot());
  }
  if (!stepping_) CallTouchedSlots();
}

// A slot runs only while a pair still names it: an earlier slot may have
// removed bodies, and with them their pairs.
void RigidBodySimulation::CallTouchedSlots() {
  for (size_t i = 0; i < touched_.size(); ++i) {
    VoidSlotForSceneItem* slot = touched_[i];
    const bool stillPaired =
        std::any_of(pairs_.begin(), pairs_.end(), [slot](const CollisionPair& p) { return p.GetSlot() == slot; });
    if (stillPaired) slot->Invoke();
  }
  touched_.clear();
}

void RigidBodySimulation::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  if (!archive.IsLoading()) {
    archive.WriteFloat(gravity_.x);
    archive.WriteFloat(gravity_.y);
    archive.WriteFloat(gravity_.z);
    archive.WriteInt32(tickMode_);
    archive.WriteInt32(static_cast<int32_t>(pairs_.size()));
    for (const CollisionPair& pair : pairs_) {
      VoidSlotForSceneItem* slot = pair.GetSlot();
      SceneItem* slotOwner = slot != nullptr ? slot->GetSceneItem() : nullptr;
      archive.WriteInt32(pair.GetObject1() != nullptr ? pair.GetObject1()->GetRigidBodyId() : 0);
      archive.WriteInt32(pair.GetObject2() != nullptr ? pair.GetObject2()->GetRigidBodyId() : 0);
      archive.WriteInt32(slotOwner != nullptr ? slotOwner->GetId() : 0);
      archive.WriteString(slot != nullptr ? slot->GetName() : std::string());
      archive.WriteFloat(static_cast<float>(pair.GetFrequency()));
    }
    archive.WriteInt32(subSteps_);
    return;
  }
  Vector3 gravity;
  archive.ReadFloat(gravity.x);
  archive.ReadFloat(gravity.y);
  archive.ReadFloat(gravity.z);
  int32_t tickMode = 0;
  archive.ReadInt32(tickMode);
  const int32_t count = archive.ReadCount("collision pair", MinimumPairRecordSize);
  for (int32_t i = 0; i < count; ++i) {
    int32_t first = 0, second = 0, owner = 0;
    std::string name;
    float frequency = 0;
    archive.ReadInt32(first);
    archive.ReadInt32(second);
    archive.ReadInt32(owner);
    archive.ReadString(name);
    archive.ReadFloat(frequency);
    pendingFirstIds_.push_back(first);
    pendingSecondIds_.push_back(second);
    pendingOwnerIds_.push_back(owner);
    pendingSlotNames_.push_back(name);
    pendingFrequencies_.push_back(frequency);
  }
  int32_t subSteps = 0;
  archive.ReadInt32(subSteps);
  tickMode_ = static_cast<TickMode>(tickMode);
  subSteps_ = subSteps;
  SetGravity(gravity);
}

void RigidBodySimulation::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  SceneItem::OnSceneItemsLoaded(serialiser);
  for (size_t i = 0; i < pendingFirstIds_.size(); ++i) {
    RigidBody* first = FindRigidBody(serialiser.GetSceneItemById(pendingFirstIds_[i]));
    RigidBody* second = FindRigidBody(serialiser.GetSceneItemById(pendingSecondIds_[i]));
    SceneItem* owner = serialiser.GetSceneItemById(pendingOwnerIds_[i]);
    AbstractSlot* slot =
        owner != nullptr ? owner->GetSlotByName(pendingSlotNames_[i], AbstractProperty::UNDEFINED) : nullptr;
    auto* voidSlot = dynamic_cast<VoidSlotForSceneItem*>(slot);
    if (first == nullptr || second == nullptr || voidSlot == nullptr) continue;
    AddCollisionPair(*first, *second, *voidSlot, pendingFrequencies_[i]);
  }
  pendingFirstIds_.clear();
  pendingSecondIds_.clear();
  pendingOwnerIds_.clear();
  pendingSlotNames_.clear();
  pendingFrequencies_.clear();
}

RigidBodySimulation* CastSceneItemToRigidBodySimulation(SceneItem* item) {
  return static_cast<RigidBodySimulation*>(item);
}

}  // namespace morvex
