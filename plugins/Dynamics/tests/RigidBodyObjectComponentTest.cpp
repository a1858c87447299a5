#include <cmath>
#include <vector>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <morvex/Clock.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/HeightMap.h>
#include <morvex/Mesh.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Vertex.h>
#include <morvex/SDK.h>

#include "support/DynamicsTestKit.h"

namespace dynamicstest {
namespace {

using namespace morvex;

bool InWorld(RigidBodySimulation& simulation, const btRigidBody* body) {
  const btCollisionObjectArray& objects = simulation.GetWorld()->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    if (objects[i] == body) return true;
  }
  return false;
}

using ComponentTest = DynamicsTest;

// A flat 20 x 20 height map at height 0, whose mesh appears only when asked to.
class FlatHeightMap : public PickableSceneItem, public HeightMap {
 public:
  explicit FlatHeightMap(AbstractSceneItemFactory& f) : PickableSceneItem(f) {
    bounds_.SetBoundingBox(Vector3(-10, 0, -10), Vector3(10, 0, 10));
    bounds_.SetBoundingSphere(Vector3(0), 14.2f);
  }
  ~FlatHeightMap() override {
    if (mesh_ != nullptr) mesh_->Release();
  }
  void MakeMesh() {
    mesh_ = new Mesh();
    mesh_->AddRef();
    for (Vector3 p : {Vector3(-10, 0, -10), Vector3(10, 0, -10), Vector3(10, 0, 10), Vector3(-10, 0, 10)}) {
      Vertex v;
      v.Position(p);
      mesh_->Attach(v);
    }
    mesh_->Attach(Face(0, 2, 1));
    mesh_->Attach(Face(0, 3, 2));
  }
  BoundedObject* GetBoundedObject() override { return &bounds_; }
  Mesh* GetMesh() const override { return mesh_; }
  void SetWidth(int) override {}
  int GetWidth() const override { return 2; }
  void SetHeight(int) override {}
  int GetHeight() const override { return 2; }
  void SetHeightScale(float) override {}
  float GetHeightScale() const override { return 1; }
  void SetBlockScale(float) override {}
  float GetBlockScale() const override { return 20; }

 private:
  BoundedObject bounds_;
  Mesh* mesh_ = nullptr;
};

SceneItemFactory<FlatHeightMap> heightMapFactory(SceneItemType::Extension, "{C0C0C0C0-0000-4000-8000-000000000002}",
                                                 "FlatHeightMap", "Test", 2);

TEST_F(ComponentTest, ABoxRestsOnAHeightMapWhoseShapeIsBuiltOnceItsMeshExists) {
  auto* ground = new FlatHeightMap(heightMapFactory);
  ground->AddRef();
  held.push_back(ground);
  AbstractComponentFactory* factory =
      ComponentFactoryManager::GetInstance().ItemWithCLSID("07AD84D3-50FE-4ED5-BE98-1DE3A9A29867");
  auto* cg = dynamic_cast<RigidBodyObjectComponent*>(factory->Create(*ground));
  cg->SetCollisionShape(RigidBodyObjectComponent::HeightMapShape);
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 3, 0));
  AddBody(*box, 1.0f)->SetRestitution(0.0f);

  Run(1);
  EXPECT_EQ(cg->GetRigidBody(), nullptr);  // no mesh yet, so no shape of any kind
  ground->MakeMesh();
  Run(240);
  ASSERT_NE(cg->GetRigidBody(), nullptr);
  EXPECT_EQ(cg->GetRigidBody()->getCollisionShape()->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);
  EXPECT_NEAR(box->GetTransformPosition().y, 0.5f, 0.05f);
}

TEST_F(ComponentTest, ANewComponentHasTheDocumentedSettingsAndNoBody) {
  BoxSceneItem* box = MakeBox(Vector3(-1), Vector3(1), Vector3(0));
  RigidBodyObjectComponent* c = AddBody(*box, 0.0f);
  EXPECT_EQ(c->GetMass(), 0.0f);
  EXPECT_EQ(c->GetFriction(), 0.5f);
  EXPECT_EQ(c->GetRestitution(), 0.5f);
  EXPECT_EQ(c->GetCollisionShape(), RigidBodyObjectComponent::Box);
  EXPECT_TRUE(c->GetUpdatePosition());
  EXPECT_TRUE(c->GetUpdateOrientation());
  EXPECT_FALSE(c->GetResetOnLoad());
  EXPECT_EQ(c->GetRigidBody(), nullptr);
  EXPECT_EQ(c->GetSimulation(), &Simulation());
  EXPECT_EQ(c->GetPickableSceneItem(), box);

  const char* names[] = {"Initial Transform",
                         "Linear Velocity",
                         "Angular Velocity",
                         "Mass",
                         "Friction",
                         "Restitution",
                         "Collision Shape",
                         "Duration",
                         "Apply initial transform on load",
                         "Update Position",
                         "Update Orientation"};
  ASSERT_EQ(c->GetCountOfProperties(), 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(c->GetPropertyAtIndex(i)->GetName(), names[i]);
  const char* slots[] = {"ResetToInitialTransform(void)", "SetAsInitialTransform(void)", "Activate(void)",
                         "Deactivate(void)"};
  ASSERT_EQ(c->GetSlotCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c->GetSlotAtIndex(i)->GetName(), slots[i]);
  AbstractEnumProperty::ENUM_NAME_VALUES shapes;
  dynamic_cast<AbstractEnumProperty*>(c->GetPropertyByName("Collision Shape"))->GetEnumNamesAndValues(shapes);
  EXPECT_EQ(shapes, (AbstractEnumProperty::ENUM_NAME_VALUES{{"Sphere", 0}, {"Box", 1}, {"Height Map", 2}}));
}

TEST_F(ComponentTest, ListsTakenAwayBeforeTheMapsAreBuiltReadAsEmpty) {
  BoxSceneItem* box = MakeBox(Vector3(-1), Vector3(1), Vector3(0));
  RigidBodyObjectComponent* c = AddBody(*box, 0.0f);
  PROPERTIES* properties = c->properties_;
  Slots* slots = c->slots_;
  c->properties_ = nullptr;
  c->slots_ = nullptr;
  EXPECT_EQ(c->GetCountOfProperties(), 0);
  EXPECT_EQ(c->GetSlotCount(), 0);
  EXPECT_EQ(c->GetPropertyByName("Mass"), nullptr);
  c->properties_ = properties;
  c->slots_ = slots;
}

TEST_F(ComponentTest, AnItemTakesOneComponentAndLosesItsBodyWhenTheComponentGoes) {
  BoxSceneItem* box = MakeBox(Vector3(-1), Vector3(1), Vector3(0));
  AbstractComponentFactory* factory =
      ComponentFactoryManager::GetInstance().ItemWithCLSID("07AD84D3-50FE-4ED5-BE98-1DE3A9A29867");
  ASSERT_NE(factory, nullptr);
  EXPECT_TRUE(factory->CanAdd(*box));
  RigidBodyObjectComponent* c = AddBody(*box, 1.0f);
  EXPECT_FALSE(factory->CanAdd(*box));
  EXPECT_EQ(factory->Create(*box), nullptr);
  EXPECT_EQ(box->GetComponents(), Components{c});

  Run(1);
  btRigidBody* body = c->GetRigidBody();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(InWorld(Simulation(), body));
  factory->Remove(*box);
  EXPECT_TRUE(box->GetComponents().empty());
  EXPECT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 0);
  EXPECT_TRUE(factory->CanAdd(*box));
}

// The shape comes from the owner's own bounds, whatever its scale.
TEST_F(ComponentTest, ShapesFollowTheOwnersBounds) {
  struct Case {
    RigidBodyObjectComponent::CollisionShape shape;
    int bulletShape;
    float hitFraction;
  } cases[] = {
      {RigidBodyObjectComponent::Box, BOX_SHAPE_PROXYTYPE, 1.0f},
      {RigidBodyObjectComponent::Sphere, SPHERE_SHAPE_PROXYTYPE, 1.0f},
      // A box is no height map: it gets a sphere, and the height map's hit fraction.
      {RigidBodyObjectComponent::HeightMapShape, SPHERE_SHAPE_PROXYTYPE, 0.8f},
  };
  for (const Case& c : cases) {
    BoxSceneItem* box = MakeBox(Vector3(-1, -2, -3), Vector3(1, 2, 3), Vector3(0));
    box->SetTransformScale(Vector3(5));
    RigidBodyObjectComponent* component = AddBody(*box, 0.0f, c.shape);
    component->BuildObject();
    btRigidBody* body = component->GetRigidBody();
    EXPECT_NE(body, nullptr);
    if (body == nullptr) continue;
    const btCollisionShape* shape = body->getCollisionShape();
    EXPECT_EQ(shape->getShapeType(), c.bulletShape);
    EXPECT_FLOAT_EQ(body->getHitFraction(), c.hitFraction);
    if (c.bulletShape == BOX_SHAPE_PROXYTYPE) {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      EXPECT_NEAR(half.x(), 1.0f, 1e-5f);
      EXPECT_NEAR(half.y(), 2.0f, 1e-5f);
      EXPECT_NEAR(half.z(), 3.0f, 1e-5f);
    } else {
      EXPECT_NEAR(static_cast<const btSphereShape*>(shape)->getRadius(),
                  box->GetBoundedObject()->GetBoundingSphere().Radius(), 1e-5f);
    }
  }
}

TEST_F(ComponentTest, ABoxDroppedOnAStaticBoxComesToRestOnItAndItsOwnerFollows) {
  BoxSceneItem* ground = MakeBox(Vector3(-10, -1, -10), Vector3(10, 1, 10), Vector3(0, -1, 0));
  AddBody(*ground, 0.0f);
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0.3f, 4.0f, -0.2f));
  box->SetTransformOrientation(glm::angleAxis(0.3f, glm::normalize(Vector3(1, 0, 1))));
  box->SetTransformScale(Vector3(2.0f, 3.0f, 4.0f));
  RigidBodyObjectComponent* c = AddBody(*box, 1.0f);
  c->SetRestitution(0.0f);

  Run(600);  // ten seconds
  ASSERT_NE(c->GetRigidBody(), nullptr);
  const btTransform& t = c->GetRigidBody()->getWorldTransform();
  // Resting on a face: the centre half an edge above the ground's top.
  EXPECT_NEAR(box->GetTransformPosition().y, 0.5f, 0.05f);
  EXPECT_NEAR(box->GetTransformPosition().x, t.getOrigin().x(), 1e-4f);
  EXPECT_NEAR(box->GetTransformPosition().z, t.getOrigin().z(), 1e-4f);
  const btQuaternion r = t.getRotation();
  const Quaternion& q = box->GetTransformOrientation();
  EXPECT_NEAR(std::fabs(q.w * r.w() + q.x * r.x() + q.y * r.y() + q.z * r.z()), 1.0f, 1e-4f);
  // The physics knows nothing of the scale, and must leave it alone.
  EXPECT_EQ(box->GetTransformScale(), Vector3(2.0f, 3.0f, 4.0f));
  // The static ground never moved.
  EXPECT_EQ(ground->GetTransformPosition(), Vector3(0, -1, 0));
}

TEST_F(ComponentTest, ASphereRollsOffATiltedSurface) {
  BoxSceneItem* slope = MakeBox(Vector3(-5, -0.5f, -5), Vector3(5, 0.5f, 5), Vector3(0));
  slope->SetTransformOrientation(glm::angleAxis(glm::radians(-25.0f), Vector3(0, 0, 1)));
  AddBody(*slope, 0.0f);
  BoxSceneItem* ball = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 2.0f, 0));
  RigidBodyObjectComponent* c = AddBody(*ball, 1.0f, RigidBodyObjectComponent::Sphere);

  Run(240);
  // Tilted down toward +x: the ball has left the slope's five metres and fallen below it.
  EXPECT_GT(ball->GetTransformPosition().x, 5.0f);
  EXPECT_LT(ball->GetTransformPosition().y, -2.0f);
  EXPECT_NE(c->GetRigidBody(), nullptr);
}

TEST_F(ComponentTest, AStaticBodyNeverMovesItsOwner) {
  BoxSceneItem* box = MakeBox(Vector3(-1), Vector3(1), Vector3(1, 5, 2));
  AddBody(*box, 0.0f);
  Run(60);
  EXPECT_EQ(box->GetTransformPosition(), Vector3(1, 5, 2));
}

TEST_F(ComponentTest, UpdateFlagsChooseWhatTheOwnerTakesFromItsBody) {
  struct Case {
    bool position, orientation;
  } cases[] = {{true, false}, {false, true}, {false, false}};
  for (const Case& k : cases) {
    BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 10, 0));
    RigidBodyObjectComponent* c = AddBody(*box, 1.0f);
    c->SetAngularVelocity(Vector3(0, 0, 3));
    c->SetUpdatePosition(k.position);
    c->SetUpdateOrientation(k.orientation);
    Run(1);  // builds the body
    Run(30);
    EXPECT_EQ(box->GetTransformPosition().y < 9.9f, k.position);
    EXPECT_EQ(box->GetTransformOrientation() != Quaternion(1, 0, 0, 0), k.orientation);
    ReleaseAll();
  }
}

// Bullet hands every active body's transform to its motion state after each
// step, also when the body has not moved: the owner's transform is written,
// and its listeners told, only when what the flags take from the body changed.
TEST_F(ComponentTest, TheOwnerIsWrittenOnlyWhenItsBodyMovedIt) {
  const btQuaternion turned(btVector3(0, 1, 0), 0.5f);
  const struct {
    const char* what;
    bool position, orientation;
    btTransform body;
    bool written;
  } cases[] = {
      {"where the owner is", true, true, btTransform(btQuaternion::getIdentity(), btVector3(1, 2, 3)), false},
      {"moved", true, true, btTransform(btQuaternion::getIdentity(), btVector3(1, 2.5f, 3)), true},
      {"turned", true, true, btTransform(turned, btVector3(1, 2, 3)), true},
      {"turned, position only", true, false, btTransform(turned, btVector3(1, 2, 3)), false},
      {"moved, orientation only", false, true, btTransform(btQuaternion::getIdentity(), btVector3(5, 2, 3)), false},
      {"moved, neither", false, false, btTransform(turned, btVector3(5, 2, 3)), false},
  };
  for (const auto& k : cases) {
    BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(1, 2, 3));
    box->SetTransformScale(Vector3(2.0f, 1.0f, 3.0f));
    RigidBodyObjectComponent* c = AddBody(*box, 1.0f);
    c->SetUpdatePosition(k.position);
    c->SetUpdateOrientation(k.orientation);
    Run(1);  // builds the body
    ASSERT_NE(c->GetRigidBody(), nullptr) << k.what;
    box->SetTransform(Transform(Vector3(1, 2, 3), Quaternion(1, 0, 0, 0), Vector3(2.0f, 1.0f, 3.0f)));
    CountingItem* listener = MakeCounter();
    box->onTransformChanged_.Connect(&listener->HitSlot());

    c->GetRigidBody()->getMotionState()->setWorldTransform(k.body);
    EXPECT_EQ(listener->hits, k.written ? 1 : 0) << k.what;
    const Vector3 origin(k.body.getOrigin().x(), k.body.getOrigin().y(), k.body.getOrigin().z());
    EXPECT_EQ(box->GetTransformPosition(), k.position ? origin : Vector3(1, 2, 3)) << k.what;
    EXPECT_EQ(box->GetTransformScale(), Vector3(2.0f, 1.0f, 3.0f)) << k.what;
    // The same transform again changes nothing.
    c->GetRigidBody()->getMotionState()->setWorldTransform(k.body);
    EXPECT_EQ(listener->hits, k.written ? 1 : 0) << k.what;
    box->onTransformChanged_.Disconnect(&listener->HitSlot());
    ReleaseAll();
  }
}

TEST_F(ComponentTest, FrictionReachesTheBodyAtOnceWhileMassRebuildsItAndDropsItsPairs) {
  BoxSceneItem* a = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0));
  BoxSceneItem* b = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(5, 0, 0));
  RigidBodyObjectComponent* ca = AddBody(*a, 0.0f);
  RigidBodyObjectComponent* cb = AddBody(*b, 0.0f);
  CountingItem* counter = MakeCounter();
  Run(1);
  btRigidBody* before = ca->GetRigidBody();
  ASSERT_NE(before, nullptr);
  Simulation().AddCollisionPair(*cb, *cb, counter->HitSlot(), 0);
  Simulation().AddCollisionPair(*ca, *cb, counter->HitSlot(), 0);
  Simulation().AddCollisionPair(*cb, *ca, counter->HitSlot(), 0);

  ca->SetFriction(0.2f);
  EXPECT_FLOAT_EQ(before->getFriction(), 0.2f);
  Run(1);
  EXPECT_EQ(ca->GetRigidBody(), before);

  ca->SetMass(1.0f);
  Run(1);
  EXPECT_EQ(Simulation().GetCollisionPairCount(), 1);
  EXPECT_EQ(Simulation().GetCollisionPairAtIndex(0).GetObject1(), cb);
  ASSERT_NE(ca->GetRigidBody(), nullptr);
  EXPECT_FLOAT_EQ(ca->GetRigidBody()->getInvMass(), 1.0f);
}

TEST_F(ComponentTest, AnExpiredOwnerIsReleasedOnceAfterItsDuration) {
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0));
  RigidBodyObjectComponent* c = AddBody(*box, 0.0f);
  box->AddRef();  // a second keeper: the owner outlives the component's release
  const double start = GetCurrentSystemTimeInMilliseconds();
  c->SetDuration(2000);
  now = start + 2000;
  SDK::GetInstance().Update(*scene, now);  // not after the end yet
  EXPECT_EQ(box->ReferenceCount(), 2);
  Run(1, 5.0);
  EXPECT_EQ(box->ReferenceCount(), 1);
  Run(5, 5.0);  // released once, not at every update
  EXPECT_EQ(box->ReferenceCount(), 1);
}

TEST_F(ComponentTest, ResetPutsTheBodyBackAtTheInitialTransform) {
  BoxSceneItem* box = MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(0, 3, 0));
  RigidBodyObjectComponent* c = AddBody(*box, 1.0f);
  c->Reset();  // no body yet: nothing
  EXPECT_EQ(c->GetRigidBody(), nullptr);
  c->SetCurrentTransformAsInitialTransform();
  c->SetLinearVelocity(Vector3(1, 0, 0));
  Run(1);
  Run(30);
  EXPECT_LT(box->GetTransformPosition().y, 3.0f);
  c->InvokeVoidSlot("ResetToInitialTransform");
  const btRigidBody* body = c->GetRigidBody();
  EXPECT_NEAR(body->getWorldTransform().getOrigin().y(), 3.0f, 1e-5f);
  EXPECT_NEAR(body->getLinearVelocity().x(), 1.0f, 1e-5f);
  EXPECT_NEAR(body->getLinearVelocity().y(), 0.0f, 1e-5f);
}

// The world walks its bodies asking ahead for what the next owners need;
// whatever kind of motion state the bodies around an owner's have, or none,
// every moving owner ends where its body is and the others keep theirs.
TEST_F(ComponentTest, EveryMovingBodyOfAMixedWorldMovesWhatItsMotionStateMoves) {
  btDynamicsWorld& world = *Simulation().GetWorld();
  btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
  std::vector<std::unique_ptr<btDefaultMotionState>> states;
  std::vector<std::unique_ptr<btRigidBody>> bare;
  std::vector<BoxSceneItem*> boxes;
  std::vector<RigidBodyObjectComponent*> bodies;
  for (int i = 0; i < 12; ++i) {
    const float x = static_cast<float>(i) * 2.0f;
    boxes.push_back(MakeBox(Vector3(-0.5f), Vector3(0.5f), Vector3(x, 10, 0)));
    bodies.push_back(AddBody(*boxes.back(), 1.0f));
    if (i % 3 == 0) {
      // Bodies of no component between the components' bodies, one in two
      // without a motion state.
      btVector3 inertia;
      shape.calculateLocalInertia(1.0f, inertia);
      btMotionState* state = nullptr;
      if (i % 2 == 0) {
        states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(),
                                                                            btVector3(x, 20, 5))));
        state = states.back().get();
      }
      bare.push_back(std::make_unique<btRigidBody>(1.0f, state, &shape, inertia));
      if (state == nullptr) bare.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 20, 5)));
      world.addRigidBody(bare.back().get());
    }
  }
  bodies[4]->SetUpdatePosition(false);
  Run(1);
  bodies[5]->SetPickableSceneItem(nullptr);
  const float left = boxes[5]->GetTransformPosition().y;

  Run(30);
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    btRigidBody* body = bodies[i]->GetRigidBody();
    ASSERT_NE(body, nullptr);
    // Where Bullet's own synchronisation of this one body puts a plain state.
    btMotionState* own = body->getMotionState();
    btDefaultMotionState reference;
    body->setMotionState(&reference);
    static_cast<btDiscreteDynamicsWorld&>(world).synchronizeSingleMotionState(body);
    body->setMotionState(own);
    btTransform expected;
    reference.getWorldTransform(expected);
    ASSERT_LT(expected.getOrigin().y(), 9.0f);  // fallen
    const float y = i == 4 ? 10.0f : i == 5 ? left : expected.getOrigin().y();
    EXPECT_FLOAT_EQ(boxes[i]->GetTransformPosition().y, y);
  }
  for (size_t i = 0; i < states.size(); ++i) {
    btTransform shown;
    states[i]->getWorldTransform(shown);
    EXPECT_LT(shown.getOrigin().y(), 19.0f);
  }
  for (auto& body : bare) world.removeRigidBody(body.get());
}

}  // namespace
}  // namespace dynamicstest
