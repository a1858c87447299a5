#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <Dynamics/RigidBodyObjectComponent.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include "RigidBodyComponentSystem.h"

extern "C" morvex::SceneItemPlugin* GetPlugin();

namespace {

using namespace morvex;

constexpr int BoxCount = 1000;
constexpr int Steps = 600;  // ten seconds of simulated time: the fall, the landing and the rest
constexpr float Step = 1.0f / 60.0f;

// Boxes of edge 1 in a 10 x 10 grid, ten layers high, above a ground whose top is at 0.
btVector3 StartOf(int i) {
  return btVector3(static_cast<float>(i % 10) * 1.5f - 7.0f, 2.0f + static_cast<float>(i / 100) * 1.5f,
                   static_cast<float>((i / 10) % 10) * 1.5f - 7.0f);
}

void ThroughTheSystem(benchmark::State& state) {
  SDK& sdk = SDK::GetInstance();
  sdk.ResetForTests();
  sdk.GetSceneItemPluginManager()->Add(*GetPlugin());
  RigidBodyComponentSystem::GetSharedSimulation()->SetTickMode(RigidBodySimulation::Independent);
  SceneItem* scene = sdk.CreateSceneItem(SceneItemType::Group);
  scene->AddRef();
  AbstractComponentFactory* factory =
      ComponentFactoryManager::GetInstance().ItemWithCLSID("07AD84D3-50FE-4ED5-BE98-1DE3A9A29867");
  std::vector<SceneItem*> items;
  auto add = [&](const Vector3& min, const Vector3& max, const btVector3& at, float mass) {
    auto* box = dynamic_cast<BoxSceneItem*>(sdk.CreateSceneItem(SceneItemType::BoxSceneItem));
    box->AddRef();
    box->Init(min, max);
    box->SetTransformPosition(Vector3(at.x(), at.y(), at.z()));
    dynamic_cast<RigidBodyObjectComponent*>(factory->Create(*box))->SetMass(mass);
    items.push_back(box);
  };
  add(Vector3(-50, -1, -50), Vector3(50, 1, 50), btVector3(0, -1, 0), 0.0f);
  for (int i = 0; i < BoxCount; ++i) add(Vector3(-0.5f), Vector3(0.5f), StartOf(i), 1.0f);
  double now = 1000.0;
  sdk.Update(*scene, now);  // builds the bodies
  for (auto _ : state) {
    now += 1000.0 / 60.0;
    sdk.Update(*scene, now);
  }
  for (SceneItem* item : items) item->Release();
  scene->Release();
  sdk.ResetForTests();
}

// The floor: the same bodies and steps with nothing of the engine around them.
void BareBullet(benchmark::State& state) {
  btDbvtBroadphase broadphase;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -10, 0));
  btBoxShape groundShape(btVector3(50, 1, 50));
  btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
  std::vector<std::unique_ptr<btDefaultMotionState>> states;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  auto add = [&](btCollisionShape& shape, const btVector3& at, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass != 0) shape.calculateLocalInertia(mass, inertia);
    states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
    bodies.push_back(std::make_unique<btRigidBody>(mass, states.back().get(), &shape, inertia));
    bodies.back()->setFriction(0.5f);
    bodies.back()->setRestitution(0.5f);
    world.addRigidBody(bodies.back().get());
  };
  add(groundShape, btVector3(0, -1, 0), 0.0f);
  for (int i = 0; i < BoxCount; ++i) add(boxShape, StartOf(i), 1.0f);
  for (auto _ : state) world.stepSimulation(Step, 2, Step);
  for (auto& body : bodies) world.removeRigidBody(body.get());
}

BENCHMARK(ThroughTheSystem)->Iterations(Steps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBullet)->Iterations(Steps)->Unit(benchmark::kMicrosecond);

}  // namespace
