#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <morvex/NullRenderer.h>
#include <morvex/SDK.h>

#include "RigidBodyComponentSystem.h"
#include "support/DynamicsTestKit.h"

namespace dynamicstest {
namespace {

using namespace morvex;

const char* const SimulationClsid = "0ECED566-5412-4E07-B726-B546ED09C660";

class SimulationTest : public DynamicsTest {
 protected:
  RigidBodySimulation* MakeSimulation() {
    auto* s = dynamic_cast<RigidBodySimulation*>(SDK::GetInstance().CreateSceneItem(SimulationClsid));
    s->AddRef();
    held.push_back(s);
    return s;
  }
};

// A free-falling body without damping gains g/60 of speed per internal step.
class StepCounter {
 public:
  explicit StepCounter(RigidBodySimulation& s) : simulation_(s) {
    btVector3 inertia;
    shape_.calculateLocalInertia(1.0f, inertia);
    body_ = std::make_unique<btRigidBody>(1.0f, nullptr, &shape_, inertia);
    body_->setActivationState(DISABLE_DEACTIVATION);
    s.GetWorld()->addRigidBody(body_.get());
  }
  ~StepCounter() { simulation_.GetWorld()->removeRigidBody(body_.get()); }
  int Steps() const { return static_cast<int>(std::lround(-body_->getLinearVelocity().y() * 6.0f)); }

 private:
  RigidBodySimulation& simulation_;
  btSphereShape shape_{0.5f};
  std::unique_ptr<btRigidBody> body_;
};

TEST_F(SimulationTest, ANewSimulationHasItsDefaultsAndAListedWorld) {
  RigidBodySimulation* s = MakeSimulation();
  EXPECT_EQ(s->GetTickMode(), RigidBodySimulation::FixedToFrameRate);
  EXPECT_EQ(s->GetSubSteps(), 2);
  EXPECT_EQ(s->GetGravity(), Vector3(0, -10, 0));
  EXPECT_EQ(s->GetCollisionPairCount(), 0);
  EXPECT_EQ(s->GetWorld()->getGravity(), btVector3(0, -10, 0));
  EXPECT_EQ(RigidBodySimulation::FromWorld(s->GetWorld()), s);
  EXPECT_EQ(s->GetTypeName(), "RigidBodySimulation");
  EXPECT_EQ(s->GetFactory().GetGroupName(), "Physics");

  ASSERT_EQ(s->GetCountOfProperties(), 3);
  const char* names[] = {"TickMode", "SubSteps", "Gravity"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s->GetPropertyAtIndex(i)->GetName(), names[i]);
  AbstractEnumProperty::ENUM_NAME_VALUES modes;
  dynamic_cast<AbstractEnumProperty*>(s->GetPropertyByName("TickMode"))->GetEnumNamesAndValues(modes);
  EXPECT_EQ(modes, (AbstractEnumProperty::ENUM_NAME_VALUES{{"Independent", 0}, {"Fixed to frame rate", 1}}));

  const btDynamicsWorld* world = s->GetWorld();
  ReleaseAll();
  EXPECT_EQ(RigidBodySimulation::FromWorld(world), nullptr);
}

TEST_F(SimulationTest, RenderStepsByTheFrameClockOrByOneFixedStep) {
  struct Case {
    const char* what;
    RigidBodySimulation::TickMode mode;
    std::vector<double> times;
    int steps;
  } cases[] = {
      {"first render steps by nothing", RigidBodySimulation::FixedToFrameRate, {5000}, 0},
      {"10 ms is less than a step", RigidBodySimulation::FixedToFrameRate, {5000, 5010}, 0},
      {"60 ms", RigidBodySimulation::FixedToFrameRate, {5000, 5060}, 3},
      {"210 ms", RigidBodySimulation::FixedToFrameRate, {5000, 5210}, 12},
      {"the remainder is carried", RigidBodySimulation::FixedToFrameRate, {5000, 5010, 5020}, 1},
      {"independent of time", RigidBodySimulation::Independent, {5000, 9000, 9001}, 3},
  };
  NullRenderer renderer;
  for (const Case& c : cases) {
    RigidBodySimulation* s = MakeSimulation();
    s->SetTickMode(c.mode);
    StepCounter counter(*s);
    for (double t : c.times) s->Render(t, renderer);
    EXPECT_EQ(counter.Steps(), c.steps) << c.what;
  }
}

// Each simulation measures its own time: a second one rendered in the same
// frame still steps by the frame's time.
TEST_F(SimulationTest, TwoSimulationsEachStepByTheirOwnClock) {
  RigidBodySimulation* a = MakeSimulation();
  RigidBodySimulation* b = MakeSimulation();
  StepCounter ca(*a), cb(*b);
  NullRenderer renderer;
  for (double t : {5000.0, 5060.0}) {
    a->Render(t, renderer);
    b->Render(t, renderer);
  }
  EXPECT_EQ(ca.Steps(), 3);
  EXPECT_EQ(cb.Steps(), 3);
}

TEST_F(SimulationTest, TheSystemStepsTheSharedWorldOnlyWhileSomeEntityHasABody) {
  Simulation().SetTickMode(RigidBodySimulation::Independent);
  StepCounter counter(Simulation());
  BoxSceneItem* plain = MakeBox(Vector3(-1), Vector3(1), Vector3(0));
  plain->GetEntity();  // an entity, but no rigid-body component
  Run(10);
  EXPECT_EQ(counter.Steps(), 0);

  BoxSceneItem* box = MakeBox(Vector3(-1), Vector3(1), Vector3(0));
  RigidBodyObjectComponent* component = AddBody(*box, 0.0f);
  Run(1);
  EXPECT_EQ(counter.Steps(), 1);
  // Added before the update, built after its step.
  EXPECT_NE(component->GetRigidBody(), nullptr);
  Run(4);
  EXPECT_EQ(counter.Steps(), 5);
  ReleaseAll();
  Run(3);
  EXPECT_EQ(counter.Steps(), 5);
}

TEST_F(SimulationTest, GravityReachesTheWorldAtOnceAlsoThroughTheSystem) {
  RigidBodySimulation* s = MakeSimulation();
  s->SetGravity(Vector3(1, 2, 3));
  EXPECT_EQ(s->GetWorld()->getGravity(), btVector3(1, 2, 3));
  EXPECT_EQ(s->GetGravity(), Vector3(1, 2, 3));

  AbstractSystem* system = SDK::GetInstance().GetSystems().at(0);
  EXPECT_EQ(system->GetName(), "Physics");
  EXPECT_EQ(system->GetCLSID(), "{A1DEF33C-FA5D-4ED9-8981-FEA89DD702A9}");
  ASSERT_EQ(system->GetCountOfProperties(), 3);
  auto* gravity = dynamic_cast<ValueProperty<const Vector3&>*>(system->GetPropertyByName("Gravity"));
  ASSERT_NE(gravity, nullptr);
  gravity->SetValue(Vector3(0, -3, 0));
  EXPECT_EQ(Simulation().GetWorld()->getGravity(), btVector3(0, -3, 0));
  Simulation().SetTickMode(RigidBodySimulation::Independent);
  EXPECT_EQ(dynamic_cast<AbstractEnumProperty*>(system->GetPropertyByName("TickMode"))->GetValue(), 0);
  auto* steps = dynamic_cast<ValueProperty<int>*>(system->GetPropertyByName("SubSteps"));
  steps->SetValue(7);
  EXPECT_EQ(Simulation().GetSubSteps(), 7);
}

TEST_F(SimulationTest, AssignmentCopiesPairsAndSubStepsOnly) {
  RigidBodySimulation* from = MakeSimulation();
  RigidBodySimulation* to = MakeSimulation();
  BoxSceneItem* a = MakeBox(Vector3(-1), Vector3(1), Vector3(0));
  RigidBodyObjectComponent* ca = AddBody(*a, 0.0f);
  CountingItem* counter = MakeCounter();
  from->AddCollisionPair(*ca, *ca, counter->HitSlot(), 250);
  from->SetSubSteps(9);
  from->SetTickMode(RigidBodySimulation::Independent);
  from->SetGravity(Vector3(0, -1, 0));

  static_cast<SceneItem&>(*to) = static_cast<SceneItem&>(*from);
  EXPECT_EQ(to->GetCollisionPairCount(), 1);
  EXPECT_EQ(to->GetCollisionPairAtIndex(0).GetFrequency(), 250);
  EXPECT_EQ(to->GetSubSteps(), 9);
  EXPECT_EQ(to->GetTickMode(), RigidBodySimulation::FixedToFrameRate);
  EXPECT_EQ(to->GetGravity(), Vector3(0, -10, 0));

  // Another class of item is not taken.
  static_cast<SceneItem&>(*to) = *counter;
  EXPECT_EQ(to->GetSubSteps(), 9);
}

}  // namespace
}  // namespace dynamicstest
