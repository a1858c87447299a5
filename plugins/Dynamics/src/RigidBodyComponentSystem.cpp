#include "RigidBodyComponentSystem.h"

#include <Dynamics/RigidBodyObjectComponent.h>
#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/SDK.h>

#include "DynamicsEnums.h"
#include "DynamicsIds.h"

namespace morvex {

namespace {

const char* const kSourceFile = "RigidBodyComponentSystem.cpp";

}  // namespace

RigidBodyComponentSystem::RigidBodyComponentSystem() {
  SceneItem* item = SDK::GetInstance().CreateSceneItem(SimulationClsid);
  simulation_ = dynamic_cast<RigidBodySimulation*>(item);
  if (simulation_ == nullptr) {
    if (item != nullptr) item->Destroy();
    MORVEX_THROW("RigidBodyComponentSystem: no RigidBodySimulation factory is registered with CLSID \"" +
                 std::string(SimulationClsid) + "\"");
  }
  // Held, so that nobody else's Release can take it from under the bodies.
  simulation_->AddRef();
}

RigidBodyComponentSystem::~RigidBodyComponentSystem() {
  entityx::EntityManager& entities = SDK::GetInstance().GetEntityManager();
  for (entityx::Entity entity : entities.entities_with_components<RigidBodyObjectComponent>()) {
    RigidBodyObjectComponent* component = entity.component<RigidBodyObjectComponent>().get();
    if (component != nullptr && component->GetSimulation() == simulation_) component->SetSimulation(nullptr);
  }
  simulation_->Release();
}

void RigidBodyComponentSystem::configure(entityx::EventManager&) {}

void RigidBodyComponentSystem::update(entityx::EntityManager& entities, entityx::EventManager&,
                                      entityx::TimeDelta time) {
  const std::vector<entityx::Entity> bodies = entities.entities_with_components<RigidBodyObjectComponent>();
  if (bodies.empty()) return;
  IRenderer& renderer = SDK::GetInstance().GetRenderer();
  simulation_->Render(time, renderer);
  // A slot called after the step may have taken components away; one
  // look-up per entity tells.
  for (entityx::Entity entity : bodies) {
    if (RigidBodyObjectComponent* component =
            entityx::ComponentHandle<RigidBodyObjectComponent>(&entities, entity.id()).get()) {
      component->Render(time, renderer);
    }
  }
}

std::string RigidBodyComponentSystem::GetName() { return "Physics"; }
std::string RigidBodyComponentSystem::GetCLSID() { return SystemClsid; }

void RigidBodyComponentSystem::ExtendPropertyMap() {
  using Self = RigidBodyComponentSystem;
  using TickMode = RigidBodySimulation::TickMode;
  PROPERTIES& list = GetProperties();
  list.push_back(new EnumProperty<TickMode>("TickMode", Delegate0<TickMode>(this, &Self::GetTickMode),
                                            Delegate1<TickMode, void>(this, &Self::SetTickMode), TickModeNames()));
  list.push_back(new TypedProperty<int>("SubSteps", Delegate0<int>(this, &Self::GetSubSteps),
                                        Delegate1<int, void>(this, &Self::SetSubSteps)));
  list.push_back(new TypedProperty<const Vector3&>("Gravity", Delegate0<const Vector3&>(this, &Self::GetGravity),
                                                   Delegate1<const Vector3&, void>(this, &Self::SetGravity)));
}

void RigidBodyComponentSystem::ExtendSlotMap() {}

void RigidBodyComponentSystem::Serialize(Archive& archive) {
  AbstractSystem::Serialize(archive);
  if (archive.IsLoading()) {
    int32_t type = 0;
    std::string clsid;
    archive.ReadInt32(type);
    archive.ReadString(clsid);
  }
  simulation_->Serialize(archive);
}

void RigidBodyComponentSystem::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  AbstractSystem::OnSceneItemsLoaded(serialiser);
  simulation_->OnSceneItemsLoaded(serialiser);
}

RigidBodySimulation::TickMode RigidBodyComponentSystem::GetTickMode() const { return simulation_->GetTickMode(); }
void RigidBodyComponentSystem::SetTickMode(RigidBodySimulation::TickMode m) { simulation_->SetTickMode(m); }
int RigidBodyComponentSystem::GetSubSteps() const { return simulation_->GetSubSteps(); }
void RigidBodyComponentSystem::SetSubSteps(int steps) { simulation_->SetSubSteps(steps); }
const Vector3& RigidBodyComponentSystem::GetGravity() const { return simulation_->GetGravity(); }
void RigidBodyComponentSystem::SetGravity(const Vector3& g) { simulation_->SetGravity(g); }

RigidBodySimulation* RigidBodyComponentSystem::GetSharedSimulation() {
  std::shared_ptr<RigidBodyComponentSystem> system =
      SDK::GetInstance().GetSystemManager().system<RigidBodyComponentSystem>();
  return system ? system->GetSimulation() : nullptr;
}

}  // namespace morvex
