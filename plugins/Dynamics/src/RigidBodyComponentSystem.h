// The module's entity system: owns the simulation that every rigid-body
// component uses, steps it while some entity has the component, then lets
// each component expire its owner or build its body.
#pragma once

#include <morvex/System.h>

#include <Dynamics/RigidBodySimulation.h>

namespace morvex {

class RigidBodyComponentSystem : public System<RigidBodyComponentSystem> {
 public:
  RigidBodyComponentSystem();
  RigidBodyComponentSystem(const RigidBodyComponentSystem&) = delete;
  RigidBodyComponentSystem& operator=(const RigidBodyComponentSystem&) = delete;
  // Takes every component's body out of the simulation before letting it go.
  ~RigidBodyComponentSystem() override;

  using entityx::System<RigidBodyComponentSystem>::configure;
  void configure(entityx::EventManager&) override;
  void update(entityx::EntityManager& entities, entityx::EventManager& events, entityx::TimeDelta time) override;

  std::string GetName() override;
  std::string GetCLSID() override;
  void ExtendPropertyMap() override;
  void ExtendSlotMap() override;
  void Serialize(Archive&) override;
  // Passed on to the simulation, which turns its loaded pair records into pairs.
  void OnSceneItemsLoaded(SceneSerialiser&) override;

  RigidBodySimulation::TickMode GetTickMode() const;
  void SetTickMode(RigidBodySimulation::TickMode);
  int GetSubSteps() const;
  void SetSubSteps(int);
  const Vector3& GetGravity() const;
  void SetGravity(const Vector3&);

  RigidBodySimulation* GetSimulation() const { return simulation_; }
  // The simulation of the registered system, or null.
  static RigidBodySimulation* GetSharedSimulation();

 private:
  RigidBodySimulation* simulation_ = nullptr;
};

}  // namespace morvex
