// The mesh emitter against what it is made of: emissions until their bodies
// exist against mesh instances given the component through its factory, and
// an emitter's collision pair with a plane against the same contact tests
// in a bare Bullet world.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <FloorRatio.h>

#include <Dynamics/DynamicsClsids.h>
#include <Dynamics/RigidBodyMeshEmitter.h>
#include <Dynamics/RigidBodyObjectComponent.h>
#include <Dynamics/RigidBodyPlane.h>
#include <Dynamics/RigidBodySimulation.h>
#include <morvex/Clock.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/Mesh.h>
#include <morvex/MeshInstance.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>
#include <morvex/Slot.h>
#include <morvex/Vertex.h>

#include "RigidBodyComponentSystem.h"

extern "C" morvex::SceneItemPlugin* GetPlugin();

namespace {

using namespace morvex;

constexpr int Emissions = 1000;
constexpr int PairedBodies = 200;

// A cube of edge 0.5 around the origin.
Mesh* MakeCube() {
  auto* mesh = new Mesh();
  for (int i = 0; i < 8; ++i) {
    const Vector3 p((i & 1) ? 0.25f : -0.25f, (i & 2) ? 0.25f : -0.25f, (i & 4) ? 0.25f : -0.25f);
    mesh->Attach(Vertex(1, p, Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)));
  }
  const unsigned faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                 {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
  for (const auto& f : faces) mesh->Attach(Face(f[0], f[1], f[2]));
  mesh->Compile(true, false);
  mesh->AddRef();
  return mesh;
}

// A fresh SDK with the plug-in, a clock the benchmark drives, and one
// fixed physics step per update.
struct World {
  World() {
    SDK& sdk = SDK::GetInstance();
    sdk.ResetForTests();
    sdk.GetSceneItemPluginManager()->Add(*GetPlugin());
    RigidBodyComponentSystem::GetSharedSimulation()->SetTickMode(RigidBodySimulation::Independent);
    SetTimeSourceForTests([this] { return now; });
    scene = sdk.CreateSceneItem(SceneItemType::Group);
    scene->AddRef();
    cube = MakeCube();
  }
  ~World() {
    scene->Release();
    cube->Release();
    SDK::GetInstance().ResetForTests();
    SetTimeSourceForTests({});
  }
  void Update() {
    now += 1000.0 / 60.0;
    SDK::GetInstance().Update(*scene, now);
  }
  double now = 1000.0;
  SceneItem* scene = nullptr;
  Mesh* cube = nullptr;
};

RigidBodyMeshEmitter* MakeEmitter(World& world) {
  auto* emitter = dynamic_cast<RigidBodyMeshEmitter*>(SDK::GetInstance().CreateSceneItem(RigidBodyMeshEmitterClsid));
  emitter->AddRef();
  emitter->SetMesh(world.cube);
  emitter->SetMass(1.0f);
  return emitter;
}

// Apart from each other, as a moving emitter leaves them: Bullet's tree of
// bounds degenerates when a thousand bodies start at one point.
Vector3 SpotOf(int i) { return Vector3(static_cast<float>(i % 32), 1.0f, static_cast<float>(i / 32)); }

void EmitterEmissions(benchmark::State& state) {
  World world;
  RigidBodyMeshEmitter* emitter = MakeEmitter(world);
  for (auto _ : state) {
    for (int i = 0; i < Emissions; ++i) {
      world.now += 1.0;
      emitter->SetPosition(SpotOf(i));
      emitter->Emit();
    }
    world.Update();
    state.PauseTiming();
    if (emitter->GetRigidBodyAtIndex(Emissions - 1) == nullptr) state.SkipWithError("the bodies were not built");
    emitter->Reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * Emissions);
  emitter->Release();
}

// The floor: the items an emitter makes, made by hand with the same calls.
void MeshInstancesWithComponents(benchmark::State& state) {
  World world;
  RigidBodyMeshEmitter& emitter = *MakeEmitter(world);  // only moved, as the emitter is
  SDK& sdk = SDK::GetInstance();
  AbstractSceneItemFactory* instances = sdk.GetFactoryManager().ItemWithType(SceneItemType::MeshInstance);
  AbstractComponentFactory* bodies =
      ComponentFactoryManager::GetInstance().ItemWithCLSID(RigidBodyObjectComponentClsid);
  std::vector<SceneItem*> items;
  items.reserve(Emissions);
  for (auto _ : state) {
    for (int i = 0; i < Emissions; ++i) {
      world.now += 1.0;
      emitter.SetPosition(SpotOf(i));
      auto* item = dynamic_cast<MeshInstance*>(instances->Create());
      item->SetMaterial(nullptr);
      item->SetMesh(world.cube);
      sdk.RegisterSceneItem(*item);
      auto* component = dynamic_cast<RigidBodyObjectComponent*>(bodies->Create(*item));
      component->SetMass(1.0f);
      component->SetCollisionShape(RigidBodyObjectComponent::Box);
      component->SetTransformPosition(emitter.GetPosition());
      component->SetLinearVelocity(Vector3(0.0f));
      component->SetAngularVelocity(Vector3(0.0f));
      component->SetDuration(0);
      component->SetUpdatePosition(true);
      component->SetUpdateOrientation(true);
      item->AddRef();
      items.push_back(item);
    }
    world.Update();
    state.PauseTiming();
    for (auto it = items.rbegin(); it != items.rend(); ++it) (*it)->Release();
    items.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * Emissions);
  emitter.Release();
}

// Counts the contact points a test reports.
struct Contacts : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    ++points;
    return 0;
  }
  int points = 0;
};

// Resting on the plane y = 0, just touching it.
Vector3 RestingSpotOf(int i) { return Vector3(static_cast<float>(i % 20), 0.249f, static_cast<float>(i / 20)); }

class Receiver : public SceneItem {
 public:
  explicit Receiver(AbstractSceneItemFactory& f) : SceneItem(f) {}
  void Touch() { ++touches; }
  int touches = 0;
};

// Argument 0: the simulation's pair tests. Argument 1, a second floor: the
// same contact tests of the same bodies in the same world, called directly.
void EmitterPairedWithAPlane(benchmark::State& state) {
  World world;
  RigidBodyMeshEmitter* emitter = MakeEmitter(world);
  for (int i = 0; i < PairedBodies; ++i) {
    world.now += 1.0;
    emitter->SetPosition(RestingSpotOf(i));
    emitter->Emit();
  }
  auto* plane = dynamic_cast<RigidBodyPlane*>(SDK::GetInstance().CreateSceneItem(RigidBodyPlaneClsid));
  plane->AddRef();
  plane->GetBoundedObject();  // builds its body
  world.Update();             // builds the items' bodies, without stepping them
  SceneItemFactory<Receiver> receivers(SceneItemType::Extension, "{B0B0B0B0-0000-4000-8000-000000000002}", "Receiver",
                                       "Bench", 0);
  Receiver receiver(receivers);
  VoidSlotForSceneItem slot(&receiver, "Touch", Delegate0<void>(&receiver, &Receiver::Touch));
  RigidBodySimulation& simulation = *RigidBodyComponentSystem::GetSharedSimulation();
  simulation.AddCollisionPair(*emitter, *plane, slot, 0);
  if (state.range(0) == 1) {
    std::vector<btRigidBody*> bodies;
    for (int i = 0; i < PairedBodies; ++i) bodies.push_back(emitter->GetRigidBodyAtIndex(i));
    btDynamicsWorld& bare = *simulation.GetWorld();
    for (auto _ : state) {
      Contacts contacts;
      for (btRigidBody* body : bodies) bare.contactPairTest(plane->GetRigidBody(), body, contacts);
      receiver.touches += contacts.points > 0;
    }
  } else {
    for (auto _ : state) simulation.TestCollisions();
  }
  if (receiver.touches != static_cast<int>(state.iterations())) state.SkipWithError("the pair did not touch");
  state.SetItemsProcessed(state.iterations() * PairedBodies);
  simulation.RemoveAllCollisionPairs();
  emitter->Release();
  plane->Release();
}

// The floor: the same bodies, one plane and the same pair tests in a bare world.
void BareContactTests(benchmark::State& state) {
  btDbvtBroadphase broadphase;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  btStaticPlaneShape planeShape(btVector3(0, 1, 0), 0);
  btDefaultMotionState planeState;
  btRigidBody plane(0.0f, &planeState, &planeShape, btVector3(0, 0, 0));
  world.addRigidBody(&plane);
  btBoxShape boxShape(btVector3(0.25f, 0.25f, 0.25f));
  std::vector<std::unique_ptr<btDefaultMotionState>> states;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < PairedBodies; ++i) {
    const Vector3 at = RestingSpotOf(i);
    btVector3 inertia;
    boxShape.calculateLocalInertia(1.0f, inertia);
    states.push_back(
        std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z))));
    bodies.push_back(std::make_unique<btRigidBody>(1.0f, states.back().get(), &boxShape, inertia));
    world.addRigidBody(bodies.back().get());
  }
  int touches = 0;
  for (auto _ : state) {
    Contacts contacts;
    for (auto& body : bodies) world.contactPairTest(&plane, body.get(), contacts);
    if (contacts.points > 0) ++touches;
  }
  if (touches != static_cast<int>(state.iterations())) state.SkipWithError("the bodies did not touch");
  state.SetItemsProcessed(state.iterations() * PairedBodies);
  for (auto& body : bodies) world.removeRigidBody(body.get());
  world.removeRigidBody(&plane);
}

BENCHMARK(EmitterEmissions)->Unit(benchmark::kMillisecond);
BENCHMARK(MeshInstancesWithComponents)->Unit(benchmark::kMillisecond);
BENCHMARK(EmitterPairedWithAPlane)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareContactTests)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return floorratio::RunWithFloorRatios(argc, argv,
                                           {{"EmitterEmissions", "MeshInstancesWithComponents", ""},
                                            {"EmitterPairedWithAPlane/0", "BareContactTests", ""},
                                            {"EmitterPairedWithAPlane/0", "EmitterPairedWithAPlane/1", ""}});
}
