#include <Dynamics/RigidBodyObjectComponent.h>

#include <cmath>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <Dynamics/RigidBodySimulation.h>
#include <morvex/Archive.h>
#include <morvex/BoundedObject.h>
#include <morvex/Clock.h>
#include <morvex/HeightMap.h>
#include <morvex/Mesh.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/SceneSerialiser.h>

#include "BulletConversions.h"
#include "DynamicsEnums.h"
#include "RigidBodyComponentSystem.h"
#include "RigidBodyObjectComponentMotionState.h"

namespace morvex {

RigidBodyObjectComponent::RigidBodyObjectComponent() : simulation_(RigidBodyComponentSystem::GetSharedSimulation()) {}

RigidBodyObjectComponent::RigidBodyObjectComponent(const RigidBodyObjectComponent& other)
    : AbstractComponent(other),
      RigidBody(other),
      initialTransform_(other.initialTransform_),
      linearVelocity_(other.linearVelocity_),
      angularVelocity_(other.angularVelocity_),
      mass_(other.mass_),
      restitution_(other.restitution_),
      friction_(other.friction_),
      collisionShape_(other.collisionShape_),
      simulation_(other.simulation_),
      duration_(other.duration_),
      startTime_(other.startTime_),
      flags_(other.flags_ | NeedsRebuildingFlag),
      owner_(other.owner_) {}

RigidBodyObjectComponent& RigidBodyObjectComponent::operator=(const RigidBodyObjectComponent& other) {
  if (&other == this) return *this;
  AbstractComponent::operator=(other);
  owner_ = other.owner_;
  initialTransform_ = other.initialTransform_;
  linearVelocity_ = other.linearVelocity_;
  angularVelocity_ = other.angularVelocity_;
  SetMass(other.mass_);
  SetFriction(other.friction_);
  SetRestitution(other.restitution_);
  SetCollisionShape(other.collisionShape_);
  SetDuration(other.duration_);
  SetResetOnLoad(other.GetResetOnLoad());
  SetUpdatePosition(other.GetUpdatePosition());
  SetUpdateOrientation(other.GetUpdateOrientation());
  return *this;
}

RigidBodyObjectComponent& RigidBodyObjectComponent::operator=(const AbstractComponent& other) {
  if (auto* component = dynamic_cast<const RigidBodyObjectComponent*>(&other)) {
    if (component != this) *this = *component;
  }
  return *this;
}

RigidBodyObjectComponent::~RigidBodyObjectComponent() { Clear(); }

void RigidBodyObjectComponent::ExtendPropertyMap() {
  using Self = RigidBodyObjectComponent;
  if (properties_ == nullptr) return;  // taken away from outside: nothing to extend
  PROPERTIES& list = *properties_;
  list.push_back(new TypedProperty<const Transform&>(
      "Initial Transform", Delegate0<const Transform&>(this, &Self::GetInitialTransform),
      Delegate1<const Transform&, void>(this, &Self::SetInitialTransform)));
  list.push_back(new TypedProperty<const Vector3&>("Linear Velocity",
                                                   Delegate0<const Vector3&>(this, &Self::GetLinearVelocity),
                                                   Delegate1<const Vector3&, void>(this, &Self::SetLinearVelocity)));
  list.push_back(new TypedProperty<const Vector3&>("Angular Velocity",
                                                   Delegate0<const Vector3&>(this, &Self::GetAngularVelocity),
                                                   Delegate1<const Vector3&, void>(this, &Self::SetAngularVelocity)));
  list.push_back(new TypedProperty<float>("Mass", Delegate0<float>(this, &Self::GetMass),
                                          Delegate1<float, void>(this, &Self::SetMass)));
  list.push_back(new TypedProperty<float>("Friction", Delegate0<float>(this, &Self::GetFriction),
                                          Delegate1<float, void>(this, &Self::SetFriction)));
  list.push_back(new TypedProperty<float>("Restitution", Delegate0<float>(this, &Self::GetRestitution),
                                          Delegate1<float, void>(this, &Self::SetRestitution)));
  list.push_back(new EnumProperty<CollisionShape>(
      "Collision Shape", Delegate0<CollisionShape>(this, &Self::GetCollisionShape),
      Delegate1<CollisionShape, void>(this, &Self::SetCollisionShape), CollisionShapeNames()));
  list.push_back(new TypedProperty<int>("Duration", Delegate0<int>(this, &Self::GetDuration),
                                        Delegate1<int, void>(this, &Self::SetDuration)));
  list.push_back(new TypedProperty<bool>("Apply initial transform on load",
                                         Delegate0<bool>(this, &Self::GetResetOnLoad),
                                         Delegate1<bool, void>(this, &Self::SetResetOnLoad)));
  list.push_back(new TypedProperty<bool>("Update Position", Delegate0<bool>(this, &Self::GetUpdatePosition),
                                         Delegate1<bool, void>(this, &Self::SetUpdatePosition)));
  list.push_back(new TypedProperty<bool>("Update Orientation", Delegate0<bool>(this, &Self::GetUpdateOrientation),
                                         Delegate1<bool, void>(this, &Self::SetUpdateOrientation)));
}

void RigidBodyObjectComponent::ExtendSlotMap() {
  using Self = RigidBodyObjectComponent;
  if (slots_ == nullptr) return;
  slots_->push_back(new VoidSlot("ResetToInitialTransform", Delegate0<void>(this, &Self::Reset), false));
  slots_->push_back(new VoidSlot("SetAsInitialTransform",
                                 Delegate0<void>(this, &Self::SetCurrentTransformAsInitialTransform), false));
  slots_->push_back(new VoidSlot("Activate", Delegate0<void>(this, &Self::Activate), false));
  slots_->push_back(new VoidSlot("Deactivate", Delegate0<void>(this, &Self::Deactivate), false));
}

void RigidBodyObjectComponent::OnAddedTo(SceneItem& item) {
  AbstractComponent::OnAddedTo(item);
  owner_ = dynamic_cast<PickableSceneItem*>(&item);
}

int RigidBodyObjectComponent::GetRigidBodyId() const { return owner_ != nullptr ? owner_->GetId() : 0; }
SceneItem* RigidBodyObjectComponent::GetRigidBodySceneItem() { return owner_; }

void RigidBodyObjectComponent::SetMass(float mass) {
  mass_ = mass;
  SetObjectNeedsRebuilding(true);
}

void RigidBodyObjectComponent::SetFriction(float friction) {
  friction_ = friction;
  if (body_ != nullptr) {
    body_->setFriction(friction_);
  } else {
    SetObjectNeedsRebuilding(true);
  }
}

void RigidBodyObjectComponent::SetRestitution(float restitution) {
  restitution_ = restitution;
  if (body_ != nullptr) {
    body_->setRestitution(restitution_);
  } else {
    SetObjectNeedsRebuilding(true);
  }
}

void RigidBodyObjectComponent::SetCollisionShape(CollisionShape shape) {
  collisionShape_ = shape;
  SetObjectNeedsRebuilding(true);
}

void RigidBodyObjectComponent::SetDuration(int duration) {
  duration_ = duration;
  startTime_ = GetCurrentSystemTimeInMilliseconds();
  releaseRequested_ = false;
}

void RigidBodyObjectComponent::SetSimulation(RigidBodySimulation* simulation) {
  Clear();
  SetObjectNeedsRebuilding(true);
  simulation_ = simulation;
}

Transform RigidBodyObjectComponent::GetTransform() const {
  return owner_ != nullptr ? owner_->GetTransform() : Transform();
}
Vector3 RigidBodyObjectComponent::GetTransformPosition() const {
  return owner_ != nullptr ? owner_->GetTransformPosition() : Vector3(0.0f);
}
Quaternion RigidBodyObjectComponent::GetTransformOrientation() const {
  return owner_ != nullptr ? owner_->GetTransformOrientation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}
Vector3 RigidBodyObjectComponent::GetTransformScale() const {
  return owner_ != nullptr ? owner_->GetTransformScale() : Vector3(0.0f);
}
void RigidBodyObjectComponent::SetTransform(const Transform& t) {
  if (owner_ != nullptr) owner_->SetTransform(t);
}
void RigidBodyObjectComponent::SetTransformPosition(const Vector3& v) {
  if (owner_ != nullptr) owner_->SetTransformPosition(v);
}
void RigidBodyObjectComponent::SetTransformOrientation(const Quaternion& q) {
  if (owner_ != nullptr) owner_->SetTransformOrientation(q);
}
void RigidBodyObjectComponent::SetTransformScale(const Vector3& v) {
  if (owner_ != nullptr) owner_->SetTransformScale(v);
}

// The owner is released once: it may live on in someone else's hands, and
// releasing it again at every update would take references that are not ours.
void RigidBodyObjectComponent::Render(double time, IRenderer&) {
  if (owner_ != nullptr && duration_ > 0 && time - startTime_ > duration_) {
    if (!releaseRequested_) {
      releaseRequested_ = true;
      owner_->ReleaseLater();
    }
    return;
  }
  if (GetObjectNeedsRebuilding()) BuildObject();
}

btCollisionShape* RigidBodyObjectComponent::MakeShape(btStridingMeshInterface*& triangles) {
  BoundedObject* bounds = owner_->GetBoundedObject();
  if (collisionShape_ == Box) {
    const BoundingBox& box = bounds->GetBoundingBox();
    const Vector3 half = glm::abs((box.GetMax() - box.GetMin()) * 0.5f);
    return new btBoxShape(ToBullet(half));
  }
  if (collisionShape_ == HeightMapShape) {
    if (const HeightMap* heightMap = dynamic_cast<const HeightMap*>(owner_))
      return MakeHeightMapShape(*heightMap, triangles);
  }
  return new btSphereShape(bounds->GetBoundingSphere().Radius());
}

// A height map whose mesh has no triangles yet gives no shape: the body is
// built once the mesh is there, not as some stand-in shape.
btCollisionShape* RigidBodyObjectComponent::MakeHeightMapShape(const HeightMap& heightMap,
                                                               btStridingMeshInterface*& data) {
  const Mesh* mesh = heightMap.GetMesh();
  if (mesh == nullptr) return nullptr;
  auto triangles = std::make_unique<btTriangleMesh>(true, false);
  const std::vector<Vertex>& vertices = mesh->GetVertices();
  for (const Face& face : mesh->GetFaces()) {
    // A face naming a vertex the mesh does not have is left out.
    if (face[0] >= vertices.size() || face[1] >= vertices.size() || face[2] >= vertices.size()) continue;
    triangles->addTriangle(ToBullet(vertices[face[0]].Position()), ToBullet(vertices[face[1]].Position()),
                           ToBullet(vertices[face[2]].Position()), false);
  }
  if (triangles->getNumTriangles() == 0) return nullptr;
  auto* shape = new btBvhTriangleMeshShape(triangles.get(), true, true);
  data = triangles.release();
  return shape;
}

void RigidBodyObjectComponent::BuildObject() {
  if (simulation_ == nullptr || owner_ == nullptr || owner_->GetBoundedObject() == nullptr) return;
  btStridingMeshInterface* triangles = nullptr;
  btCollisionShape* shape = MakeShape(triangles);
  if (shape == nullptr) return;
  Clear();
  shape_ = shape;
  triangles_ = triangles;
  motionState_ = new RigidBodyObjectComponentMotionState(*this);
  btVector3 inertia(0, 0, 0);
  // Bullet gives a triangle mesh no inertia; it is only ever static.
  if (mass_ != 0.0f && dynamic_cast<btBvhTriangleMeshShape*>(shape_) == nullptr) {
    shape_->calculateLocalInertia(mass_, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass_, motionState_, shape_, inertia);
  body_ = new btRigidBody(info);
  body_->setLinearVelocity(ToBullet(linearVelocity_));
  body_->setAngularVelocity(ToBullet(angularVelocity_));
  if (collisionShape_ == HeightMapShape) body_->setHitFraction(0.8f);
  body_->setFriction(friction_);
  body_->setRestitution(restitution_);
  simulation_->AddRigidBody(*this);
  SetObjectNeedsRebuilding(false);
}

void RigidBodyObjectComponent::Clear() {
  if (body_ == nullptr) return;
  if (simulation_ != nullptr) simulation_->RemoveRigidBody(*this);
  delete body_;
  delete motionState_;
  delete shape_;
  delete triangles_;
  body_ = nullptr;
  motionState_ = nullptr;
  shape_ = nullptr;
  triangles_ = nullptr;
}

void RigidBodyObjectComponent::Reset() {
  if (body_ == nullptr) return;
  body_->activate(true);
  btTransform t;
  t.setOrigin(ToBullet(initialTransform_.Position()));
  t.setRotation(ToBullet(initialTransform_.Orientation()));
  body_->setWorldTransform(t);
  body_->setLinearVelocity(ToBullet(linearVelocity_));
  body_->setAngularVelocity(ToBullet(angularVelocity_));
}

void RigidBodyObjectComponent::Activate() {
  if (body_ != nullptr) body_->activate(true);
}

void RigidBodyObjectComponent::Deactivate() {
  if (body_ == nullptr) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->activate(false);
}

void RigidBodyObjectComponent::SetCurrentTransformAsInitialTransform() { initialTransform_ = GetTransform(); }

void RigidBodyObjectComponent::Serialize(Archive& archive) {
  AbstractComponent::Serialize(archive);
  if (!archive.IsLoading()) {
    const Vector3& p = initialTransform_.Position();
    const Quaternion& q = initialTransform_.Orientation();
    const Vector3& s = initialTransform_.Scale();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z, mass_, friction_, restitution_}) {
      archive.WriteFloat(v);
    }
    archive.WriteInt32(collisionShape_);
    for (float v : {linearVelocity_.x, linearVelocity_.y, linearVelocity_.z, angularVelocity_.x, angularVelocity_.y,
                    angularVelocity_.z}) {
      archive.WriteFloat(v);
    }
    archive.WriteInt32(owner_ != nullptr ? owner_->GetId() : 0);
    // Whether the body still has to be built is no setting: loading marks it anyway.
    archive.WriteByte(flags_ & ~NeedsRebuildingFlag);
    return;
  }
  Vector3 position, scale;
  Quaternion orientation(1.0f, 0.0f, 0.0f, 0.0f);
  archive.ReadFloat(position.x);
  archive.ReadFloat(position.y);
  archive.ReadFloat(position.z);
  archive.ReadFloat(orientation.x);
  archive.ReadFloat(orientation.y);
  archive.ReadFloat(orientation.z);
  archive.ReadFloat(orientation.w);
  archive.ReadFloat(scale.x);
  archive.ReadFloat(scale.y);
  archive.ReadFloat(scale.z);
  initialTransform_.Position(position);
  initialTransform_.Orientation(orientation);
  initialTransform_.Scale(scale);
  float mass = 0, friction = 0, restitution = 0;
  archive.ReadFloat(mass);
  SetMass(mass);
  archive.ReadFloat(friction);
  archive.ReadFloat(restitution);
  SetFriction(friction);
  SetRestitution(restitution);
  int32_t shape = 0;
  archive.ReadInt32(shape);
  collisionShape_ = static_cast<CollisionShape>(shape);
  archive.ReadFloat(linearVelocity_.x);
  archive.ReadFloat(linearVelocity_.y);
  archive.ReadFloat(linearVelocity_.z);
  archive.ReadFloat(angularVelocity_.x);
  archive.ReadFloat(angularVelocity_.y);
  archive.ReadFloat(angularVelocity_.z);
  int32_t ownerId = 0;
  archive.ReadInt32(ownerId);
  pendingOwnerId_ = ownerId;
  archive.ReadByte(flags_);
  SetObjectNeedsRebuilding(true);
}

void RigidBodyObjectComponent::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  AbstractComponent::OnSceneItemsLoaded(serialiser);
  if (pendingOwnerId_ != 0) {
    auto* owner = dynamic_cast<PickableSceneItem*>(serialiser.GetSceneItemById(pendingOwnerId_));
    pendingOwnerId_ = 0;
    if (owner == nullptr) return;
    owner_ = owner;
  }
  if (owner_ == nullptr) return;
  owner_->SetTransform(GetResetOnLoad() ? initialTransform_ : owner_->GetTransform());
}

}  // namespace morvex
