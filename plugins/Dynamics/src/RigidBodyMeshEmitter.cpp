#include <Dynamics/RigidBodyMeshEmitter.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <Dynamics/RigidBodySimulation.h>
#include <entityx/Entity.h>
#include <entityx/Event.h>
#include <morvex/Archive.h>
#include <morvex/Clock.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/Material.h>
#include <morvex/Mesh.h>
#include <morvex/MeshInstance.h>
#include <morvex/MeshManager.h>
#include <morvex/Property.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/Slot.h>

#include "DynamicsEnums.h"
#include "DynamicsIds.h"
#include "RigidBodyComponentSystem.h"

namespace morvex {

namespace {

constexpr const char* DestructionSlotName = "OnRigidBodyMeshAboutToBeDestroyed(SceneItem&)";
constexpr const char* MaterialClassFilter = "{9281AEBB-E2CF-4adf-AB4B-60187B395414}";
const Vector3 Up(0.0f, 1.0f, 0.0f);

}  // namespace

class RigidBodyMeshEmitter::ComponentWatch : public entityx::Receiver<ComponentWatch> {
 public:
  explicit ComponentWatch(RigidBodyMeshEmitter& emitter) : emitter_(emitter) {
    SDK::GetInstance().GetEventManager().subscribe<entityx::ComponentRemovedEvent<RigidBodyObjectComponent>>(*this);
  }
  void receive(const entityx::ComponentRemovedEvent<RigidBodyObjectComponent>& event) {
    emitter_.ForgetComponent(event.component.get());
  }

 private:
  RigidBodyMeshEmitter& emitter_;
};

RigidBodyMeshEmitter::RigidBodyMeshEmitter(AbstractSceneItemFactory& factory)
    : PickableSceneItemWithVisualMetaphor(factory),
      onRigidBodyMeshEmitted_("OnRigidBodyMeshEmitted", false),
      componentWatch_(std::make_unique<ComponentWatch>(*this)) {
  SDK& sdk = SDK::GetInstance();
  visual_ = sdk.CreateSceneItem(SceneItemType::Cone);
  if (visual_ != nullptr) visual_->AddRef();
  meshInstanceFactory_ = sdk.GetFactoryManager().ItemWithType(SceneItemType::MeshInstance);
  SetSimulation(RigidBodyComponentSystem::GetSharedSimulation());
  destructionSlot_ = GetSlotByName(DestructionSlotName, AbstractProperty::UNDEFINED);
  if (visual_ != nullptr) {
    visual_->SetIsStockObject(true);
    SetVisual(dynamic_cast<PickableSceneItem*>(visual_));
  }
}

RigidBodyMeshEmitter::~RigidBodyMeshEmitter() {
  if (destroyedWatch_ != nullptr) *destroyedWatch_ = true;
  ReleaseEmittedItems();
  DropFromSimulation();
  if (visual_ != nullptr) visual_->Release();
  if (mesh_ != nullptr) mesh_->Release();
}

RigidBodyMeshEmitter& RigidBodyMeshEmitter::operator=(const RigidBodyMeshEmitter& other) {
  if (&other == this) return *this;
  PickableSceneItemWithVisualMetaphor::operator=(other);
  SetSimulation(other.simulation_);
  SetDirection(other.direction_);
  speed_ = other.speed_;
  angularVelocity_ = other.angularVelocity_;
  SetMesh(other.mesh_);
  collisionShape_ = other.collisionShape_;
  SetMass(other.mass_);
  SetEmitMode(other.emitMode_);
  SetEmitRate(other.emitRate_);
  width_ = other.width_;
  depth_ = other.depth_;
  SetDuration(other.duration_);
  flags_ = other.flags_;
  emitCount_ = other.emitCount_;
  return *this;
}

SceneItem& RigidBodyMeshEmitter::operator=(const SceneItem& other) {
  if (auto* emitter = dynamic_cast<const RigidBodyMeshEmitter*>(&other)) *this = *emitter;
  return *this;
}

void RigidBodyMeshEmitter::Render(double time, IRenderer& renderer) {
  PickableSceneItem::Render(time, renderer);
  if (!GetShouldRenderEmbeddedItems()) return;
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->Render(time, renderer);
}

void RigidBodyMeshEmitter::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  PickableSceneItemWithVisualMetaphor::OnSceneItemsLoaded(serialiser);
}

bool RigidBodyMeshEmitter::HasEmbeddedItems() const { return true; }
int RigidBodyMeshEmitter::GetEmbeddedItemCount() const { return static_cast<int>(items_.size()); }

SceneItem* RigidBodyMeshEmitter::GetEmbeddedItemAtIndex(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index] : nullptr;
}

bool RigidBodyMeshEmitter::RendersEmbeddedItems() const { return true; }

void RigidBodyMeshEmitter::ExtendPropertyMap() {
  PickableSceneItemWithVisualMetaphor::ExtendPropertyMap();
  if (properties_ == nullptr) return;
  using Self = RigidBodyMeshEmitter;
  PROPERTIES& list = *properties_;
  list.push_back(new TypedProperty<Mesh*>("Mesh", Delegate0<Mesh*>(this, &Self::GetMesh),
                                          Delegate1<Mesh*, void>(this, &Self::SetMesh)));
  list.push_back(new EnumProperty<CollisionShape>(
      "Collision Shape", Delegate0<CollisionShape>(this, &Self::GetCollisionShape),
      Delegate1<CollisionShape, void>(this, &Self::SetCollisionShape), CollisionShapeNames()));
  list.push_back(new TypedProperty<const Vector3&>("Position", Delegate0<const Vector3&>(this, &Self::GetPosition),
                                                   Delegate1<const Vector3&, void>(this, &Self::SetPosition)));
  list.push_back(new TypedProperty<const Vector3&>("Direction", Delegate0<const Vector3&>(this, &Self::GetDirection),
                                                   Delegate1<const Vector3&, void>(this, &Self::SetDirection)));
  list.push_back(new TypedProperty<float>("Width", Delegate0<float>(this, &Self::GetEmitterWidth),
                                          Delegate1<float, void>(this, &Self::SetEmitterWidth)));
  list.push_back(new TypedProperty<float>("Depth", Delegate0<float>(this, &Self::GetEmitterDepth),
                                          Delegate1<float, void>(this, &Self::SetEmitterDepth)));
  list.push_back(new TypedProperty<float>("Speed", Delegate0<float>(this, &Self::GetLinearVelocityMagnitude),
                                          Delegate1<float, void>(this, &Self::SetLinearVelocityMagnitude)));
  list.push_back(new TypedProperty<const Vector3&>("AngularVelocity",
                                                   Delegate0<const Vector3&>(this, &Self::GetAngularVelocity),
                                                   Delegate1<const Vector3&, void>(this, &Self::SetAngularVelocity)));
  list.push_back(new TypedProperty<float>("Mass", Delegate0<float>(this, &Self::GetMass),
                                          Delegate1<float, void>(this, &Self::SetMass)));
  list.push_back(new EnumProperty<EmitMode>("EmitMode", Delegate0<EmitMode>(this, &Self::GetEmitMode),
                                            Delegate1<EmitMode, void>(this, &Self::SetEmitMode), EmitModeNames()));
  list.push_back(new TypedProperty<int>("EmitRate", Delegate0<int>(this, &Self::GetEmitRate),
                                        Delegate1<int, void>(this, &Self::SetEmitRate)));
  list.push_back(new TypedProperty<int>("EmitCount", Delegate0<int>(this, &Self::GetEmitCount),
                                        Delegate1<int, void>(this, &Self::SetEmitCount)));
  list.push_back(new TypedProperty<int>("Duration", Delegate0<int>(this, &Self::GetDuration),
                                        Delegate1<int, void>(this, &Self::SetDuration)));
  list.push_back(new SceneItemDerivedProperty<Material>("Material", SceneItemType::Material, MaterialClassFilter,
                                                        Delegate0<Material*>(this, &Self::GetMaterial),
                                                        Delegate1<Material*, void>(this, &Self::SetMaterial)));
  list.push_back(new TypedProperty<bool>("Update Position", Delegate0<bool>(this, &Self::GetUpdatePosition),
                                         Delegate1<bool, void>(this, &Self::SetUpdatePosition)));
  list.push_back(new TypedProperty<bool>("Update Orientation", Delegate0<bool>(this, &Self::GetUpdateOrientation),
                                         Delegate1<bool, void>(this, &Self::SetUpdateOrientation)));
}

void RigidBodyMeshEmitter::ExtendSignalMap() {
  PickableSceneItemWithVisualMetaphor::ExtendSignalMap();
  onRigidBodyMeshEmitted_.SetSceneItem(*this);
  if (signals_ != nullptr) signals_->push_back(&onRigidBodyMeshEmitted_);
}

void RigidBodyMeshEmitter::ExtendSlotMap() {
  PickableSceneItemWithVisualMetaphor::ExtendSlotMap();
  if (slots_ == nullptr) return;
  using Self = RigidBodyMeshEmitter;
  slots_->push_back(new VoidSlotForSceneItem(this, "Emit", Delegate0<void>(this, &Self::Emit), false));
  slots_->push_back(new VoidSlotForSceneItem(this, "Reset", Delegate0<void>(this, &Self::Reset), false));
  slots_->push_back(new TypedSceneItemSlot<const Vector3&>(
      this, "Position", Delegate1<const Vector3&, void>(this, &Self::SetPosition), false));
  slots_->push_back(new TypedSceneItemSlot<const Vector3&>(
      this, "Direction", Delegate1<const Vector3&, void>(this, &Self::SetDirection), false));
  slots_->push_back(new TypedSceneItemSlot<SceneItem&>(
      this, "OnRigidBodyMeshAboutToBeDestroyed",
      Delegate1<SceneItem&, void>(this, &Self::OnRigidBodyMeshAboutToBeDestroyed), true));
}

void RigidBodyMeshEmitter::SetMaterial(Material* material) {
  PickableSceneItemWithVisualMetaphor::SetMaterial(material);
  for (SceneItem* item : items_) {
    if (auto* pickable = dynamic_cast<PickableSceneItem*>(item)) pickable->SetMaterial(material);
  }
}

Material* RigidBodyMeshEmitter::GetMaterial() const { return PickableSceneItemWithVisualMetaphor::GetMaterial(); }

void RigidBodyMeshEmitter::RenderPickable(double time, IRenderer& renderer, bool pickPass) {
  PickableSceneItemWithVisualMetaphor::RenderPickable(time, renderer, pickPass);
  if (emitMode_ == Automatic) DoEmit(time);
}

void RigidBodyMeshEmitter::OnTransformChanged() {
  PickableSceneItemWithVisualMetaphor::OnTransformChanged();
  if (!settingDirection_) direction_ = GetTransformOrientation() * Up;
}

bool RigidBodyMeshEmitter::IsCompoundRigidBody() { return true; }
int RigidBodyMeshEmitter::GetCompoundRigidBodyCount() { return static_cast<int>(items_.size()); }

btRigidBody* RigidBodyMeshEmitter::GetRigidBodyAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  // Pair tests walk the items in order, reaching each body through its
  // component: the next component is fetched while Bullet tests this body.
  if (index + 1 < static_cast<int>(components_.size()) && components_[index + 1] != nullptr) {
    const char* next = reinterpret_cast<const char*>(components_[index + 1]);
    for (size_t offset = 0; offset < sizeof(RigidBodyObjectComponent); offset += 64) __builtin_prefetch(next + offset);
  }
  RigidBodyObjectComponent* component = components_[index];
  return component != nullptr ? component->GetRigidBody() : nullptr;
}

btRigidBody* RigidBodyMeshEmitter::GetRigidBody() const { return nullptr; }
int RigidBodyMeshEmitter::GetRigidBodyId() const { return GetId(); }
SceneItem* RigidBodyMeshEmitter::GetRigidBodySceneItem() { return this; }

const Vector3& RigidBodyMeshEmitter::GetPosition() const { return GetTransformPosition(); }
void RigidBodyMeshEmitter::SetPosition(const Vector3& position) { SetTransformPosition(position); }

// The rotation is taken from the unit vector: a longer one would give a
// quaternion that is no rotation, and the item's axis would not follow it.
void RigidBodyMeshEmitter::SetDirection(const Vector3& direction) {
  direction_ = direction;
  const float length = glm::length(direction);
  if (length > 0.0f && std::isfinite(length)) {
    const Vector3 unit = direction / length;
    const Quaternion turn = glm::dot(Up, unit) < -0.9999999f
                                ? glm::angleAxis(glm::pi<float>(), Vector3(1.0f, 0.0f, 0.0f))
                                : glm::rotation(Up, unit);
    settingDirection_ = true;
    SetTransformOrientation(turn);
    settingDirection_ = false;
  }
  SetHasChanged(true);
}

void RigidBodyMeshEmitter::SetMesh(Mesh* mesh) {
  if (mesh != nullptr) mesh->AddRef();
  if (mesh_ != nullptr) mesh_->Release();
  mesh_ = mesh;
  SetHasChanged(true);
}

void RigidBodyMeshEmitter::SetMass(float mass) {
  mass_ = mass;
  SetHasChanged(true);
}

void RigidBodyMeshEmitter::SetEmitMode(EmitMode mode) {
  emitMode_ = mode;
  SetHasChanged(true);
}

void RigidBodyMeshEmitter::SetEmitRate(int rate) {
  emitRate_ = rate;
  SetHasChanged(true);
}

void RigidBodyMeshEmitter::SetDuration(int duration) {
  duration_ = duration;
  for (RigidBodyObjectComponent* component : components_) {
    if (component != nullptr) component->SetDuration(duration);
  }
}

void RigidBodyMeshEmitter::Emit() {
  if (emitMode_ == Custom) DoEmit(GetCurrentSystemTimeInMilliseconds());
}

void RigidBodyMeshEmitter::Reset() { ReleaseEmittedItems(); }

void RigidBodyMeshEmitter::OnRigidBodyMeshAboutToBeDestroyed(SceneItem& item) {
  size_t kept = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == &item) continue;
    items_[kept] = items_[i];
    components_[kept] = components_[i];
    ++kept;
  }
  items_.resize(kept);
  components_.resize(kept);
}

void RigidBodyMeshEmitter::ForgetComponent(const RigidBodyObjectComponent* component) {
  for (RigidBodyObjectComponent*& kept : components_) {
    if (kept == component) kept = nullptr;
  }
}

// The interval restarts before anyone hears of the emission, so that a slot
// that emits again (the emitter's own "Emit" slot) is held to the rate
// instead of recursing. A slot may also destroy the emitter: nothing of it is
// touched after that.
void RigidBodyMeshEmitter::DoEmit(double time) {
  if (time - lastEmissionTime_ <= emitRate_) return;
  lastEmissionTime_ = time;
  bool destroyed = false;
  bool* outer = destroyedWatch_;
  destroyedWatch_ = &destroyed;
  if (simulation_ != nullptr && mesh_ != nullptr) EmitItem();
  if (!destroyed) onRigidBodyMeshEmitted_.Emit();
  if (destroyed) {
    if (outer != nullptr) *outer = true;
    return;
  }
  destroyedWatch_ = outer;
}

void RigidBodyMeshEmitter::EmitItem() {
  if (meshInstanceFactory_ == nullptr) return;
  SceneItem* created = meshInstanceFactory_->Create();
  auto* item = dynamic_cast<MeshInstance*>(created);
  if (item == nullptr) {
    if (created != nullptr) created->Destroy();
    return;
  }
  item->SetMaterial(GetMaterial());
  item->SetMesh(mesh_);
  if (destructionSlot_ != nullptr && destructionSlot_->GetType() == AbstractProperty::SCENE_ITEM_DERIVED) {
    item->onAboutToBeDestroyed_.Connect(destructionSlot_);
  }
  SDK::GetInstance().RegisterSceneItem(*item);
  AbstractComponentFactory* bodies = ComponentFactoryManager::GetInstance().ItemWithCLSID(ComponentClsid);
  auto* component = bodies != nullptr ? dynamic_cast<RigidBodyObjectComponent*>(bodies->Create(*item)) : nullptr;
  if (component != nullptr) {
    component->SetMass(mass_);
    component->SetCollisionShape(collisionShape_);
    component->SetTransformPosition(GetTransformPosition());
    component->SetLinearVelocity(direction_ * speed_);
    component->SetAngularVelocity(angularVelocity_);
    component->SetDuration(duration_);
    component->SetUpdatePosition(GetUpdatePosition());
    component->SetUpdateOrientation(GetUpdateOrientation());
  }
  item->AddRef();
  items_.push_back(item);
  components_.push_back(component);
  onEmbeddedItemAdded_.Emit(*item);
}

void RigidBodyMeshEmitter::SetSimulation(RigidBodySimulation* simulation) {
  ReleaseEmittedItems();
  if (simulation == simulation_) return;
  if (simulation != nullptr) simulation->AddRef();
  DropFromSimulation();
  simulation_ = simulation;
  SetHasChanged(true);
}

// The list is taken out first: each release may destroy an item, whose
// destruction notice would otherwise change the list being walked.
void RigidBodyMeshEmitter::ReleaseEmittedItems() {
  std::vector<SceneItem*> items;
  items.swap(items_);
  components_.clear();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (destructionSlot_ != nullptr) (*it)->onAboutToBeDestroyed_.Disconnect(destructionSlot_);
    (*it)->Release();
  }
  SetHasChanged(true);
}

// The simulation is held, so that the pairs naming the emitter can still be
// dropped from it when the emitter goes after the system.
void RigidBodyMeshEmitter::DropFromSimulation() {
  if (simulation_ == nullptr) return;
  simulation_->RemoveRigidBody(*this);
  simulation_->Release();
  simulation_ = nullptr;
}

void RigidBodyMeshEmitter::Serialize(Archive& archive) {
  PickableSceneItemWithVisualMetaphor::Serialize(archive);
  if (!archive.IsLoading()) {
    archive.WriteVector3(GetTransformPosition());
    archive.WriteVector3(direction_);
    archive.WriteString(mesh_ != nullptr ? mesh_->GetName() : std::string());
    archive.WriteFloat(mass_);
    archive.WriteInt32(emitMode_);
    archive.WriteInt32(emitRate_);
    archive.WriteFloat(speed_);
    archive.WriteVector3(angularVelocity_);
    archive.WriteInt32(duration_);
    archive.WriteInt32(static_cast<int32_t>(flags_));
    archive.WriteInt32(collisionShape_);
    archive.WriteFloat(width_);
    archive.WriteFloat(depth_);
    archive.WriteInt32(emitCount_);
    return;
  }
  Vector3 position;
  archive.ReadVector3(position);
  SetTransformPosition(position);
  archive.ReadVector3(direction_);
  std::string meshName;
  archive.ReadString(meshName);
  SetMesh(meshName.empty() ? nullptr : MeshManager::GetInstance().MeshWithName(meshName));
  archive.ReadFloat(mass_);
  int32_t mode = 0, rate = 0, duration = 0, flags = 0, shape = 0, count = 0;
  archive.ReadInt32(mode);
  emitMode_ = static_cast<EmitMode>(mode);
  archive.ReadInt32(rate);
  emitRate_ = rate;
  archive.ReadFloat(speed_);
  archive.ReadVector3(angularVelocity_);
  archive.ReadInt32(duration);
  SetDuration(duration);
  archive.ReadInt32(flags);
  flags_ = static_cast<uint32_t>(flags);
  archive.ReadInt32(shape);
  collisionShape_ = static_cast<CollisionShape>(shape);
  archive.ReadFloat(width_);
  archive.ReadFloat(depth_);
  archive.ReadInt32(count);
  emitCount_ = count;
}

RigidBodyMeshEmitter* CastSceneItemToRigidBodyMeshEmitter(SceneItem* item) {
  return static_cast<RigidBodyMeshEmitter*>(item);
}

}  // namespace morvex
