// 1,000 boxes falling onto a ground box: per step through the rigid-body
// system against the same bodies in a bare Bullet world, and the
// synchronisation of the moving bodies' motion states alone, the part of a
// step where the system writes its items' transforms.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <FloorRatio.h>

#include <Dynamics/RigidBodyObjectComponent.h>
#include <Dynamics/RigidBodySimulation.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include "RigidBodyComponentSystem.h"

#include <morvex/PluginEntry.h>

namespace {

using namespace morvex;

constexpr int BoxCount = 1000;
constexpr int Steps = 600;  // ten seconds of simulated time: the fall, the landing and the rest
constexpr float Step = 1.0f / 60.0f;
// Half a second into the fall, every box moves.
constexpr int FallingSteps = 30;
// Calls that advance the world by less than a step in all: Bullet takes no
// step and only moves the motion states to where the bodies are by then.
constexpr int SyncCalls = 512;
constexpr float SyncTime = Step / (2 * SyncCalls);

// Boxes of edge 1 in a 10 x 10 grid, ten layers high, above a ground whose top is at 0.
btVector3 StartOf(int i) {
  return btVector3(static_cast<float>(i % 10) * 1.5f - 7.0f, 2.0f + static_cast<float>(i / 100) * 1.5f,
                   static_cast<float>((i / 10) % 10) * 1.5f - 7.0f);
}

// The boxes as scene items with the rigid-body component, in the system's world.
class SystemScene {
 public:
  SystemScene() {
    SDK& sdk = SDK::GetInstance();
    sdk.ResetForTests();
    sdk.GetSceneItemPluginManager()->Add(*GetPlugin());
    RigidBodyComponentSystem::GetSharedSimulation()->SetTickMode(RigidBodySimulation::Independent);
    scene_ = sdk.CreateSceneItem(SceneItemType::Group);
    scene_->AddRef();
    AbstractComponentFactory* factory =
        ComponentFactoryManager::GetInstance().ItemWithCLSID("07AD84D3-50FE-4ED5-BE98-1DE3A9A29867");
    auto add = [&](const Vector3& min, const Vector3& max, const btVector3& at, float mass) {
      auto* box = dynamic_cast<BoxSceneItem*>(sdk.CreateSceneItem(SceneItemType::BoxSceneItem));
      box->AddRef();
      box->Init(min, max);
      box->SetTransformPosition(Vector3(at.x(), at.y(), at.z()));
      dynamic_cast<RigidBodyObjectComponent*>(factory->Create(*box))->SetMass(mass);
      items_.push_back(box);
    };
    add(Vector3(-50, -1, -50), Vector3(50, 1, 50), btVector3(0, -1, 0), 0.0f);
    for (int i = 0; i < BoxCount; ++i) add(Vector3(-0.5f), Vector3(0.5f), StartOf(i), 1.0f);
    Update();  // builds the bodies
  }
  ~SystemScene() {
    for (SceneItem* item : items_) item->Release();
    scene_->Release();
    SDK::GetInstance().ResetForTests();
  }

  void Update() {
    now_ += 1000.0 / 60.0;
    SDK::GetInstance().Update(*scene_, now_);
  }
  btDynamicsWorld& World() { return *RigidBodyComponentSystem::GetSharedSimulation()->GetWorld(); }

 private:
  SceneItem* scene_ = nullptr;
  std::vector<SceneItem*> items_;
  double now_ = 1000.0;
};

// The same bodies with nothing of the engine around them.
class BareWorld {
 public:
  BareWorld() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -10, 0));
    add(groundShape_, btVector3(0, -1, 0), 0.0f);
    for (int i = 0; i < BoxCount; ++i) add(boxShape_, StartOf(i), 1.0f);
  }
  ~BareWorld() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }
  btDynamicsWorld& World() { return world_; }

 private:
  void add(btCollisionShape& shape, const btVector3& at, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass != 0) shape.calculateLocalInertia(mass, inertia);
    states_.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
    bodies_.push_back(std::make_unique<btRigidBody>(mass, states_.back().get(), &shape, inertia));
    bodies_.back()->setFriction(0.5f);
    bodies_.back()->setRestitution(0.5f);
    world_.addRigidBody(bodies_.back().get());
  }

  btDbvtBroadphase broadphase_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btBoxShape groundShape_{btVector3(50, 1, 50)};
  btBoxShape boxShape_{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btDefaultMotionState>> states_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void ThroughTheSystem(benchmark::State& state) {
  SystemScene scene;
  for (auto _ : state) scene.Update();
}

void BareBullet(benchmark::State& state) {
  BareWorld bare;
  for (auto _ : state) bare.World().stepSimulation(Step, 2, Step);
}

void SyncThroughTheSystem(benchmark::State& state) {
  SystemScene scene;
  for (int i = 0; i < FallingSteps; ++i) scene.Update();
  for (auto _ : state) scene.World().stepSimulation(SyncTime, 1, Step);
}

void SyncBare(benchmark::State& state) {
  BareWorld bare;
  for (int i = 0; i < FallingSteps; ++i) bare.World().stepSimulation(Step, 2, Step);
  for (auto _ : state) bare.World().stepSimulation(SyncTime, 1, Step);
}

BENCHMARK(ThroughTheSystem)->Iterations(Steps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBullet)->Iterations(Steps)->Unit(benchmark::kMicrosecond);
BENCHMARK(SyncThroughTheSystem)->Iterations(SyncCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(SyncBare)->Iterations(SyncCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return floorratio::RunWithFloorRatios(
      argc, argv, {{"ThroughTheSystem", "BareBullet", "<= 1.05"}, {"SyncThroughTheSystem", "SyncBare", "<= 1.5"}});
}
