// 1,000 boxes falling onto a ground box: per step through the rigid-body
// system against the same bodies in a bare Bullet world, and the
// synchronisation of the moving bodies' motion states alone, the part of a
// step where the system writes its items' transforms; the two timed in turn.
#include <chrono>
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

// Seconds one call of f takes.
template <class F>
double Timed(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration advances the system and the bare world by the same call in
// turn, each timed alone, so that both see the same moments of a loaded
// machine: times of the two taken minutes apart differ by more than the gap
// measured. The iteration's own time is the sum of both.
template <class SystemCall, class BareCall>
void SideBySide(benchmark::State& state, SystemScene& scene, BareWorld& bare, SystemCall system, BareCall step) {
  double systemSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    systemSeconds += Timed([&] { system(scene); });
    bareSeconds += Timed([&] { step(bare); });
  }
  const auto perIteration = benchmark::Counter::kAvgIterations;
  state.counters["system_ns"] = benchmark::Counter(systemSeconds * 1e9, perIteration);
  state.counters["bare_ns"] = benchmark::Counter(bareSeconds * 1e9, perIteration);
}

// Steps of the fall, the landing and the rest: the system's whole update
// (the step and the synchronisation of the items) against a bare step.
void PerStep(benchmark::State& state) {
  SystemScene scene;
  BareWorld bare;
  SideBySide(
      state, scene, bare, [](SystemScene& s) { s.Update(); },
      [](BareWorld& b) { b.World().stepSimulation(Step, 2, Step); });
}

// Half a second into the fall, calls that take no step: only the motion
// states are synchronised.
void Sync(benchmark::State& state) {
  SystemScene scene;
  BareWorld bare;
  for (int i = 0; i < FallingSteps; ++i) {
    scene.Update();
    bare.World().stepSimulation(Step, 2, Step);
  }
  SideBySide(
      state, scene, bare, [](SystemScene& s) { s.World().stepSimulation(SyncTime, 1, Step); },
      [](BareWorld& b) { b.World().stepSimulation(SyncTime, 1, Step); });
}

BENCHMARK(PerStep)->Iterations(Steps)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sync)->Iterations(SyncCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return floorratio::RunAndPrintRatios(argc, argv, [](const floorratio::Results& results) {
    const struct {
      const char* run;
      const char* label;
    } cases[] = {
        {"PerStep", "step through the system (target <= 1.05)"},
        {"Sync", "synchronisation through the system (target <= 1.5)"},
    };
    for (const auto& c : cases) {
      floorratio::PrintRatio(c.label, results.Get(c.run, "system_ns"), "ns",
                             {{"the bare Bullet world", results.Get(c.run, "bare_ns")}});
    }
  });
}
