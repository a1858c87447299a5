#include <cstdio>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include <Dynamics/DynamicsClsids.h>
#include <Dynamics/RigidBodyMeshEmitter.h>
#include <Dynamics/RigidBodyPlane.h>
#include <morvex/BranchSceneItem.h>
#include <morvex/Clock.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>
#include <morvex/NullRenderer.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Vertex.h>

#include "BulletConversions.h"
#include "RigidBodyComponentSystem.h"
#include "support/DynamicsTestKit.h"

namespace dynamicstest {
namespace {

using namespace morvex;

constexpr const char* MeshName = "EmitterTestCube";

// A cube of edge 0.5 around the origin, registered under a name so that
// saved emitters find it again.
Mesh* MakeCube() {
  auto* mesh = new Mesh();
  mesh->SetName(MeshName);
  for (int i = 0; i < 8; ++i) {
    const Vector3 p((i & 1) ? 0.25f : -0.25f, (i & 2) ? 0.25f : -0.25f, (i & 4) ? 0.25f : -0.25f);
    mesh->Attach(Vertex(1, p, Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)));
  }
  const unsigned faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                 {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
  for (const auto& f : faces) mesh->Attach(Face(f[0], f[1], f[2]));
  mesh->Compile(true, false);
  MeshManager::GetInstance().Add(mesh);
  return mesh;
}

class EmitterTest : public DynamicsTest {
 protected:
  void SetUp() override {
    DynamicsTest::SetUp();
    SetTimeSourceForTests([this] { return now; });
    cube = MakeCube();
  }
  void TearDown() override {
    DynamicsTest::TearDown();
    MeshManager::GetInstance().ResetForTests();
    SetTimeSourceForTests({});
    std::remove(path.c_str());
  }
  RigidBodyMeshEmitter* MakeEmitter(const Vector3& position = Vector3(0, 3, 0)) {
    auto* emitter = dynamic_cast<RigidBodyMeshEmitter*>(SDK::GetInstance().CreateSceneItem(RigidBodyMeshEmitterClsid));
    if (emitter == nullptr) throw std::logic_error("no RigidBodyMeshEmitter factory");
    emitter->AddRef();
    held.push_back(emitter);
    emitter->SetPosition(position);
    emitter->SetMesh(cube);
    emitter->SetMass(1.0f);
    return emitter;
  }
  RigidBodyPlane* MakeFloor() {
    auto* plane = dynamic_cast<RigidBodyPlane*>(SDK::GetInstance().CreateSceneItem(RigidBodyPlaneClsid));
    plane->AddRef();
    held.push_back(plane);
    plane->GetBoundedObject();  // builds the body
    return plane;
  }
  // Emits at each time of the clock.
  void EmitAt(RigidBodyMeshEmitter& emitter, std::initializer_list<double> times) {
    for (double t : times) {
      now = t;
      emitter.Emit();
    }
  }
  static PickableSceneItem& Item(RigidBodyMeshEmitter& emitter, int i) {
    return *dynamic_cast<PickableSceneItem*>(emitter.GetEmbeddedItemAtIndex(i));
  }

  Mesh* cube = nullptr;
  std::string path = "/tmp/dynamics-emitter-" + std::to_string(getpid()) + ".scene";
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(EmitterTest, PublishesItsPropertiesSignalAndSlotsInOrder) {
  RigidBodyMeshEmitter* emitter = MakeEmitter();
  struct Row {
    const char* name;
    AbstractProperty::Type type;
  } rows[] = {
      {"Mesh", AbstractProperty::MESH},
      {"Collision Shape", AbstractProperty::ENUM},
      {"Position", AbstractProperty::VECTOR3},
      {"Direction", AbstractProperty::VECTOR3},
      {"Width", AbstractProperty::FLOAT},
      {"Depth", AbstractProperty::FLOAT},
      {"Speed", AbstractProperty::FLOAT},
      {"AngularVelocity", AbstractProperty::VECTOR3},
      {"Mass", AbstractProperty::FLOAT},
      {"EmitMode", AbstractProperty::ENUM},
      {"EmitRate", AbstractProperty::INT},
      {"EmitCount", AbstractProperty::INT},
      {"Duration", AbstractProperty::INT},
      {"Material", AbstractProperty::SCENE_ITEM_DERIVED},
      {"Update Position", AbstractProperty::BOOL},
      {"Update Orientation", AbstractProperty::BOOL},
  };
  const int count = emitter->GetCountOfProperties();
  const int own = static_cast<int>(std::size(rows));
  ASSERT_GE(count, own);
  for (int i = 0; i < own; ++i) {
    AbstractProperty* property = emitter->GetPropertyAtIndex(count - own + i);
    EXPECT_EQ(property->GetName(), rows[i].name);
    EXPECT_EQ(property->GetType(), rows[i].type) << rows[i].name;
  }
  auto* material = dynamic_cast<AbstractSceneItemDerivedProperty*>(emitter->GetPropertyAtIndex(count - 3));
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetClassId(), "{9281AEBB-E2CF-4adf-AB4B-60187B395414}");
  EXPECT_EQ(material->GetSceneItemType(), SceneItemType::Material);
  auto* mode = dynamic_cast<AbstractEnumProperty*>(emitter->GetPropertyByName("EmitMode"));
  ASSERT_NE(mode, nullptr);
  AbstractEnumProperty::ENUM_NAME_VALUES names;
  mode->GetEnumNamesAndValues(names);
  EXPECT_EQ(names, (AbstractEnumProperty::ENUM_NAME_VALUES{{"Automatic", 0}, {"Custom", 1}}));

  AbstractSignal* signal = emitter->GetSignalAtIndex(emitter->GetSignalCount() - 1);
  EXPECT_EQ(signal->GetName(), "OnRigidBodyMeshEmitted");
  struct SlotRow {
    const char* name;
    bool system;
  } slots[] = {{"Emit(void)", false},
               {"Reset(void)", false},
               {"Position(const Vector3&)", false},
               {"Direction(const Vector3&)", false},
               {"OnRigidBodyMeshAboutToBeDestroyed(SceneItem&)", true}};
  const int slotCount = emitter->GetSlotCount();
  const int ownSlots = static_cast<int>(std::size(slots));
  ASSERT_GE(slotCount, ownSlots);
  for (int i = 0; i < ownSlots; ++i) {
    AbstractSlot* slot = emitter->GetSlotAtIndex(slotCount - ownSlots + i);
    EXPECT_EQ(slot->GetName(), slots[i].name);
    EXPECT_EQ(slot->GetIsSystemSlot(), slots[i].system) << slots[i].name;
  }
}

TEST_F(EmitterTest, StartsAsACustomEmitterShownByACone) {
  auto* emitter = dynamic_cast<RigidBodyMeshEmitter*>(SDK::GetInstance().CreateSceneItem(RigidBodyMeshEmitterClsid));
  emitter->AddRef();
  EXPECT_EQ(emitter->GetEmitMode(), RigidBodyMeshEmitter::Custom);
  EXPECT_EQ(emitter->GetEmitRate(), 0);
  EXPECT_EQ(emitter->GetEmitCount(), 1);
  EXPECT_EQ(emitter->GetCollisionShape(), RigidBodyObjectComponent::Box);
  EXPECT_EQ(emitter->GetDirection(), Vector3(0, 1, 0));
  EXPECT_TRUE(emitter->GetUpdatePosition() && emitter->GetUpdateOrientation());
  EXPECT_TRUE(emitter->IsCompoundRigidBody());
  EXPECT_EQ(emitter->GetRigidBody(), nullptr);
  EXPECT_EQ(emitter->GetRigidBodyId(), emitter->GetId());
  PickableSceneItem* cone = emitter->GetVisual();
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ(cone->GetType(), SceneItemType::Cone);
  // The emitter gives back both references it took on its cone.
  cone->AddRef();
  emitter->Release();
  EXPECT_EQ(cone->ReferenceCount(), 1);
  cone->Release();
}

TEST_F(EmitterTest, EmitsNoMoreOftenThanItsRateAllows) {
  struct Case {
    int rate;
    std::vector<double> calls;
    std::vector<double> emissions;
  } cases[] = {
      {0, {1000, 1000, 1000.5}, {1000, 1000.5}},
      {500, {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 2100, 2200}, {1000, 1600, 2200}},
      // The first emission also waits for the rate to pass since time 0.
      {500, {400, 500, 501}, {501}},
  };
  for (const Case& c : cases) {
    RigidBodyMeshEmitter* emitter = MakeEmitter();
    emitter->SetEmitRate(c.rate);
    CountingItem* counter = MakeCounter();
    emitter->onRigidBodyMeshEmitted_.Connect(&counter->HitSlot());
    std::vector<double> emitted;
    for (double t : c.calls) {
      const int before = emitter->GetEmbeddedItemCount();
      EmitAt(*emitter, {t});
      if (emitter->GetEmbeddedItemCount() > before) emitted.push_back(t);
    }
    EXPECT_EQ(emitted, c.emissions) << "rate " << c.rate;
    EXPECT_EQ(counter->hits, static_cast<int>(c.emissions.size())) << "rate " << c.rate;
  }
}

TEST_F(EmitterTest, AutomaticEmittersEmitInTheirPickAndDrawPassesCustomOnesOnEmit) {
  IRenderer& renderer = SDK::GetInstance().GetRenderer();
  struct Case {
    RigidBodyMeshEmitter::EmitMode mode;
    int byEmit, byPickPass, byDraw;
  } cases[] = {
      {RigidBodyMeshEmitter::Custom, 1, 0, 0},
      {RigidBodyMeshEmitter::Automatic, 0, 1, 1},
  };
  for (const Case& c : cases) {
    RigidBodyMeshEmitter* emitter = MakeEmitter();
    emitter->SetEmitMode(c.mode);
    EmitAt(*emitter, {1000});
    EXPECT_EQ(emitter->GetEmbeddedItemCount(), c.byEmit) << c.mode;
    emitter->RenderPickable(2000, renderer, true);
    EXPECT_EQ(emitter->GetEmbeddedItemCount(), c.byEmit + c.byPickPass) << c.mode;
    emitter->Render(3000, renderer);
    EXPECT_EQ(emitter->GetEmbeddedItemCount(), c.byEmit + c.byPickPass + c.byDraw) << c.mode;
  }
}

TEST_F(EmitterTest, WithoutAMeshTheSignalStillFiresAndTheIntervalRestarts) {
  RigidBodyMeshEmitter* emitter = MakeEmitter();
  emitter->SetMesh(nullptr);
  emitter->SetEmitRate(500);
  CountingItem* counter = MakeCounter();
  emitter->onRigidBodyMeshEmitted_.Connect(&counter->HitSlot());
  EmitAt(*emitter, {1000});
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(emitter->GetEmbeddedItemCount(), 0);
  emitter->SetMesh(cube);
  EmitAt(*emitter, {1400});
  EXPECT_EQ(emitter->GetEmbeddedItemCount(), 0) << "the meshless attempt restarted the interval";
  EmitAt(*emitter, {1600});
  EXPECT_EQ(emitter->GetEmbeddedItemCount(), 1);
  EXPECT_EQ(counter->hits, 2);
}

// Slots that hear of an emission may emit again or destroy the emitter.
TEST_F(EmitterTest, ListenersMayEmitAgainOrDestroyTheEmitter) {
  RigidBodyMeshEmitter* emitter = MakeEmitter();
  auto* emit = dynamic_cast<VoidSlotForSceneItem*>(emitter->GetSlotByName("Emit(void)"));
  ASSERT_NE(emit, nullptr);
  emitter->onRigidBodyMeshEmitted_.Connect(emit);
  EmitAt(*emitter, {now + 10});
  EXPECT_EQ(emitter->GetEmbeddedItemCount(), 1) << "the second emission waits for the rate";

  struct Case {
    bool byItemAdded;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    auto* doomed = dynamic_cast<RigidBodyMeshEmitter*>(SDK::GetInstance().CreateSceneItem(RigidBodyMeshEmitterClsid));
    doomed->AddRef();
    doomed->SetMesh(cube);
    CountingItem* killer = MakeCounter();
    killer->onHit = [doomed] { doomed->Release(); };
    if (c.byItemAdded) {
      doomed->onEmbeddedItemAdded_.Connect(&killer->HitSlot());
    } else {
      doomed->onRigidBodyMeshEmitted_.Connect(&killer->HitSlot());
    }
    EmitAt(*doomed, {now + 10});
    EXPECT_EQ(killer->hits, 1) << c.byItemAdded;
    Run(2);
  }
}

TEST(EmitterWithoutSystem, SignalsButMakesNoItem) {
  SDK::GetInstance().ResetForTests();
  SceneItemFactory<RigidBodyMeshEmitter> factory(SceneItemType::Extension, RigidBodyMeshEmitterClsid,
                                                 "RigidBodyMeshEmitter", "Physics", 2);
  auto* emitter = dynamic_cast<RigidBodyMeshEmitter*>(factory.Create());
  emitter->AddRef();
  Mesh* mesh = new Mesh();
  emitter->SetMesh(mesh);
  int emitted = 0;
  CountingItem counter(DynamicsTest::counterFactory);
  counter.onHit = [&] { ++emitted; };
  emitter->onRigidBodyMeshEmitted_.Connect(&counter.HitSlot());
  emitter->Emit();
  EXPECT_EQ(emitted, 1);
  EXPECT_EQ(emitter->GetEmbeddedItemCount(), 0);
  emitter->Release();
  SDK::GetInstance().ResetForTests();
}

TEST_F(EmitterTest, EmittedItemsLeaveAlongTheDirectionAndComeToRestOnAPlane) {
  MakeFloor();
  RigidBodyMeshEmitter* emitter = MakeEmitter(Vector3(1, 3, -2));
  emitter->SetDirection(Vector3(0, 0, 2));
  emitter->SetLinearVelocityMagnitude(3);
  CountingItem* counter = MakeCounter();
  emitter->onEmbeddedItemAdded_.Connect(&counter->HitSlot());
  for (int i = 0; i < 3; ++i) {
    EmitAt(*emitter, {now + 100});
    ASSERT_EQ(emitter->GetEmbeddedItemCount(), i + 1);
    EXPECT_EQ(counter->hits, i + 1);
    PickableSceneItem& item = Item(*emitter, i);
    EXPECT_EQ(item.GetTransformPosition(), Vector3(1, 3, -2));
    EXPECT_EQ(dynamic_cast<AbstractMeshSceneItem&>(item).GetMesh(), cube);
    EXPECT_EQ(emitter->GetRigidBodyAtIndex(i), nullptr) << "no body before the system's update";
    Run(1);
    btRigidBody* body = emitter->GetRigidBodyAtIndex(i);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(FromBullet(body->getLinearVelocity()), Vector3(0, 0, 6));
    EXPECT_EQ(body->getInvMass(), 1.0f);
    Run(20);  // out of the way of the next one
  }
  EXPECT_EQ(emitter->GetRigidBodyAtIndex(3), nullptr);
  EXPECT_EQ(emitter->GetRigidBodyAtIndex(-1), nullptr);
  EXPECT_EQ(emitter->GetEmbeddedItemAtIndex(3), nullptr);
  Run(300);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Item(*emitter, i).GetTransformPosition().y, 0.25f, 0.05f) << i;
}

TEST_F(EmitterTest, SetDurationExpiresEveryEmittedItemThatLongAfterwards) {
  MakeFloor();
  RigidBodyMeshEmitter* emitter = MakeEmitter();
  EmitAt(*emitter, {now + 10, now + 20, now + 30});
  Run(30);
  ASSERT_EQ(emitter->GetEmbeddedItemCount(), 3);
  const double start = now;
  emitter->SetDuration(1000);
  while (now + 1000.0 / 60.0 <= start + 1000) Run(1);
  EXPECT_EQ(emitter->GetEmbeddedItemCount(), 3) << "not yet expired at " << now - start;
  Run(2);
  EXPECT_EQ(emitter->GetEmbeddedItemCount(), 0);
  EXPECT_EQ(Simulation().GetWorld()->getNumCollisionObjects(), 1) << "only the floor is left";
}

TEST_F(EmitterTest, ItemsDestroyedElsewhereLeaveTheListAndResetEmptiesIt) {
  RigidBodyMeshEmitter* emitter = MakeEmitter();
  EmitAt(*emitter, {now + 10, now + 20, now + 30, now + 40});
  SceneItem* first = emitter->GetEmbeddedItemAtIndex(0);
  SceneItem* third = emitter->GetEmbeddedItemAtIndex(2);
  SceneItem* fourth = emitter->GetEmbeddedItemAtIndex(3);
  emitter->GetEmbeddedItemAtIndex(1)->Destroy();
  ASSERT_EQ(emitter->GetEmbeddedItemCount(), 3);
  EXPECT_EQ(emitter->GetEmbeddedItemAtIndex(0), first);
  EXPECT_EQ(emitter->GetEmbeddedItemAtIndex(1), third);
  // A passing holder does not take the emitter's reference with it.
  fourth->AddRef();
  fourth->Release();
  ASSERT_EQ(emitter->GetEmbeddedItemCount(), 3);
  EXPECT_EQ(emitter->GetEmbeddedItemAtIndex(2), fourth);
  // One kept elsewhere outlives the reset, and its end no longer concerns the emitter.
  third->AddRef();
  Run(1);
  emitter->Reset();
  EXPECT_EQ(emitter->GetEmbeddedItemCount(), 0);
  EXPECT_EQ(third->ReferenceCount(), 1);
  Run(5);
  third->Release();
  EmitAt(*emitter, {now + 10});
  EXPECT_EQ(emitter->GetEmbeddedItemCount(), 1);
}

TEST_F(EmitterTest, AnItemWhoseComponentIsTakenAwayCountsAsBodiless) {
  RigidBodyMeshEmitter* emitter = MakeEmitter();
  EmitAt(*emitter, {now + 10, now + 20});
  Run(1);
  ASSERT_NE(emitter->GetRigidBodyAtIndex(0), nullptr);
  SceneItem* first = emitter->GetEmbeddedItemAtIndex(0);
  ComponentFactoryManager::GetInstance().ItemWithCLSID(RigidBodyObjectComponentClsid)->Remove(*first);
  EXPECT_EQ(emitter->GetRigidBodyAtIndex(0), nullptr);
  EXPECT_NE(emitter->GetRigidBodyAtIndex(1), nullptr);
  emitter->SetDuration(500);
  Run(40);
  ASSERT_EQ(emitter->GetEmbeddedItemCount(), 1) << "only the item with a component expires";
  EXPECT_EQ(emitter->GetEmbeddedItemAtIndex(0), first);
}

// The emitter is the compound side of a pair: its items' bodies are tested
// against the other side, and its end takes the pairs naming it along.
TEST_F(EmitterTest, PairsWithAnEmitterFireOnTouchAndGoWithIt) {
  enum Partner { Plane, ComponentBox };
  struct Case {
    Partner partner;
    bool itemsHeldElsewhere;
  } cases[] = {{Plane, false}, {ComponentBox, false}, {Plane, true}, {ComponentBox, true}};
  for (const Case& c : cases) {
    RigidBody* other = nullptr;
    if (c.partner == Plane) {
      other = MakeFloor();
    } else {
      BoxSceneItem* ground = MakeBox(Vector3(-5, -0.5f, -5), Vector3(5, 0.5f, 5), Vector3(0, -0.5f, 0));
      other = AddBody(*ground, 0.0f);
    }
    auto* emitter = dynamic_cast<RigidBodyMeshEmitter*>(SDK::GetInstance().CreateSceneItem(RigidBodyMeshEmitterClsid));
    emitter->AddRef();
    emitter->SetPosition(Vector3(0, 1, 0));
    emitter->SetMesh(cube);
    emitter->SetMass(1.0f);
    CountingItem* counter = MakeCounter();
    Simulation().AddCollisionPair(*emitter, *other, counter->HitSlot(), 0);
    EmitAt(*emitter, {now + 10, now + 20});
    Run(90);
    EXPECT_GT(counter->hits, 0) << c.partner;
    std::vector<SceneItem*> items;
    if (c.itemsHeldElsewhere) {
      for (int i = 0; i < emitter->GetEmbeddedItemCount(); ++i) {
        items.push_back(emitter->GetEmbeddedItemAtIndex(i));
        items.back()->AddRef();
      }
    }
    emitter->Release();
    EXPECT_EQ(Simulation().GetCollisionPairCount(), 0) << c.partner;
    const int hits = counter->hits;
    Run(30);
    EXPECT_EQ(counter->hits, hits);
    for (SceneItem* item : items) item->Release();
    Run(1);
    TearDown();
    SetUp();
  }
}

TEST_F(EmitterTest, TheDirectionTurnsTheItemAndFollowsItsOrientation) {
  RigidBodyMeshEmitter* emitter = MakeEmitter();
  struct Case {
    Vector3 direction;
    Vector3 axis;  // where the item's +Y then points
  } cases[] = {
      {Vector3(1, 0, 0), Vector3(1, 0, 0)},
      {Vector3(0, 0, 2), Vector3(0, 0, 1)},
      {Vector3(0, -1, 0), Vector3(0, -1, 0)},
      {Vector3(-3, 4, 0), Vector3(-0.6f, 0.8f, 0)},
  };
  for (const Case& c : cases) {
    emitter->SetDirection(c.direction);
    EXPECT_EQ(emitter->GetDirection(), c.direction);
    const Quaternion q = emitter->GetTransformOrientation();
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    ExpectNear(q * Vector3(0, 1, 0), c.axis, 1e-5f, "direction");
  }
  const Quaternion before = emitter->GetTransformOrientation();
  emitter->SetDirection(Vector3(0.0f));
  EXPECT_EQ(emitter->GetDirection(), Vector3(0.0f));
  EXPECT_EQ(emitter->GetTransformOrientation(), before);

  emitter->SetTransformOrientation(glm::angleAxis(glm::half_pi<float>(), Vector3(0, 0, 1)));
  ExpectNear(emitter->GetDirection(), Vector3(-1, 0, 0), 1e-5f, "after turning the item");
  EXPECT_TRUE(emitter->SetPropertyValueByName("Direction", Vector3(0, 0, -1)));
  ExpectNear(emitter->GetTransformOrientation() * Vector3(0, 1, 0), Vector3(0, 0, -1), 1e-5f, "by property");
}

TEST_F(EmitterTest, SavedEmittersKeepEverySettingAndTheirMeshButNoItems) {
  auto* branch = dynamic_cast<BranchSceneItem*>(scene);
  RigidBodyMeshEmitter* emitter = MakeEmitter(Vector3(1, 2, 3));
  emitter->SetInstanceName("Emitter");
  emitter->SetDirection(Vector3(0, 0, 2));
  emitter->SetLinearVelocityMagnitude(4.5f);
  emitter->SetAngularVelocity(Vector3(0.1f, 0.2f, 0.3f));
  emitter->SetCollisionShape(RigidBodyObjectComponent::Sphere);
  emitter->SetMass(2.5f);
  emitter->SetEmitRate(250);
  emitter->SetEmitCount(7);
  emitter->SetDuration(1500);
  emitter->SetEmitterWidth(1.25f);
  emitter->SetEmitterDepth(0.75f);
  emitter->SetUpdateOrientation(false);
  EmitAt(*emitter, {now + 1000, now + 2000});
  emitter->SetEmitMode(RigidBodyMeshEmitter::Automatic);
  ASSERT_EQ(emitter->GetEmbeddedItemCount(), 2);
  branch->InsertChildAtIndex(*emitter, 0);
  ASSERT_TRUE(SDK::GetInstance().Save(*scene, path));

  scene->Release();
  ReleaseAll();
  scene = SDK::GetInstance().Load(path);
  ASSERT_NE(scene, nullptr);
  scene->AddRef();
  auto* loaded = dynamic_cast<RigidBodyMeshEmitter*>(scene->Find("Emitter", true));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(loaded->GetDirection(), Vector3(0, 0, 2));
  ExpectNear(loaded->GetTransformOrientation() * Vector3(0, 1, 0), Vector3(0, 0, 1), 1e-5f, "orientation");
  EXPECT_EQ(loaded->GetMesh(), cube);
  EXPECT_EQ(loaded->GetLinearVelocityMagnitude(), 4.5f);
  EXPECT_EQ(loaded->GetAngularVelocity(), Vector3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(loaded->GetCollisionShape(), RigidBodyObjectComponent::Sphere);
  EXPECT_EQ(loaded->GetMass(), 2.5f);
  EXPECT_EQ(loaded->GetEmitMode(), RigidBodyMeshEmitter::Automatic);
  EXPECT_EQ(loaded->GetEmitRate(), 250);
  EXPECT_EQ(loaded->GetEmitCount(), 7);
  EXPECT_EQ(loaded->GetDuration(), 1500);
  EXPECT_EQ(loaded->GetEmitterWidth(), 1.25f);
  EXPECT_EQ(loaded->GetEmitterDepth(), 0.75f);
  EXPECT_TRUE(loaded->GetUpdatePosition());
  EXPECT_FALSE(loaded->GetUpdateOrientation());
  EXPECT_EQ(loaded->GetEmbeddedItemCount(), 0);
  MeshManager::GetInstance().ResetForTests();
  EXPECT_EQ(cube->ReferenceCount(), 1) << "the loaded emitter holds the mesh";
}

TEST_F(EmitterTest, AnUnknownMeshNameLoadsAsNoMesh) {
  auto* branch = dynamic_cast<BranchSceneItem*>(scene);
  RigidBodyMeshEmitter* emitter = MakeEmitter();
  emitter->SetInstanceName("Emitter");
  branch->InsertChildAtIndex(*emitter, 0);
  ASSERT_TRUE(SDK::GetInstance().Save(*scene, path));
  scene->Release();
  ReleaseAll();
  MeshManager::GetInstance().ResetForTests();
  scene = SDK::GetInstance().Load(path);
  ASSERT_NE(scene, nullptr);
  scene->AddRef();
  auto* loaded = dynamic_cast<RigidBodyMeshEmitter*>(scene->Find("Emitter", true));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetMesh(), nullptr);
}

TEST_F(EmitterTest, AssignmentCopiesTheSettingsAndReleasesTheTargetsItems) {
  RigidBodyMeshEmitter* source = MakeEmitter(Vector3(5, 6, 7));
  source->SetDirection(Vector3(0, 0, 2));
  source->SetEmitRate(40);
  source->SetDuration(900);
  source->SetLinearVelocityMagnitude(2);
  RigidBodyMeshEmitter* target = MakeEmitter();
  EmitAt(*target, {now + 10});
  ASSERT_EQ(target->GetEmbeddedItemCount(), 1);
  SceneItem& asItem = *target;
  asItem = *source;
  EXPECT_EQ(target->GetEmbeddedItemCount(), 0);
  EXPECT_EQ(target->GetDirection(), Vector3(0, 0, 2));
  EXPECT_EQ(target->GetPosition(), Vector3(5, 6, 7));
  EXPECT_EQ(target->GetEmitRate(), 40);
  EXPECT_EQ(target->GetDuration(), 900);
  EXPECT_EQ(target->GetLinearVelocityMagnitude(), 2.0f);
  EXPECT_EQ(target->GetMesh(), cube);
}

TEST_F(EmitterTest, TakingAnotherSimulationDropsThePairsNamingTheEmitter) {
  RigidBodyMeshEmitter* moving = MakeEmitter();
  RigidBodyMeshEmitter* staying = MakeEmitter();
  RigidBodySimulation& old = Simulation();
  old.AddRef();
  CountingItem* counter = MakeCounter();
  old.AddCollisionPair(*moving, *staying, counter->HitSlot(), 0);
  old.AddCollisionPair(*staying, *staying, counter->HitSlot(), 0);
  // A system registered again brings a simulation of its own.
  SDK::GetInstance().AddSystem<RigidBodyComponentSystem>();
  ASSERT_NE(&Simulation(), &old);
  RigidBodyMeshEmitter* source = MakeEmitter();
  *moving = *source;
  ASSERT_EQ(old.GetCollisionPairCount(), 1);
  EXPECT_EQ(old.GetCollisionPairAtIndex(0).GetObject1(), staying);
  EmitAt(*moving, {now + 10});
  Run(2);
  EXPECT_NE(moving->GetRigidBodyAtIndex(0), nullptr);
  ReleaseAll();
  old.Release();
}

// Collision monitors search with the exported text; the core compares CLSIDs exactly.
TEST_F(EmitterTest, TheExportedClsidFindsEmittersInTheScene) {
  auto* branch = dynamic_cast<BranchSceneItem*>(scene);
  branch->InsertChildAtIndex(*MakeEmitter(), 0);
  SceneItems found;
  scene->Find(SceneItemType::Extension, RigidBodyMeshEmitterClsid, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->GetTypeName(), "RigidBodyMeshEmitter");
  SceneItems unbraced;
  scene->Find(SceneItemType::Extension, "A0307094-1F04-4F25-BAC4-AB7383A76C59", unbraced);
  EXPECT_TRUE(unbraced.empty());
}

}  // namespace
}  // namespace dynamicstest
