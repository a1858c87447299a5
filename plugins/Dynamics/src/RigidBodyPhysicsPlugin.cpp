#include "RigidBodyPhysicsPlugin.h"

#include <Dynamics/PlaneToRigidBodyPlaneConverter.h>
#include <Dynamics/RigidBodyMeshEmitter.h>
#include <Dynamics/RigidBodyPlane.h>
#include <Dynamics/RigidBodyScript.h>
#include <Dynamics/RigidBodyObjectComponent.h>
#include <Dynamics/RigidBodySimulation.h>
#include <morvex/ComponentFactory.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>

#include "DynamicsIds.h"
#include "RigidBodyComponentSystem.h"

namespace morvex {

namespace {

// Made and registered on first use; it leaves the registry when the module unloads.
ComponentFactory<RigidBodyObjectComponent>& GetRigidBodyObjectComponentFactory() {
  static ComponentFactory<RigidBodyObjectComponent> factory(ComponentClsid, "RigidBodyObject", PhysicsGroup);
  return factory;
}

}  // namespace

RigidBodyPhysicsPlugin::RigidBodyPhysicsPlugin() = default;
// The converters are the plug-in's own: nothing else deletes them, and
// each Initialise makes one more.
RigidBodyPhysicsPlugin::~RigidBodyPhysicsPlugin() {
  for (SceneItemConverter* converter : converters_) delete converter;
}

std::string RigidBodyPhysicsPlugin::GetPluginId() { return PluginId; }

void RigidBodyPhysicsPlugin::Initialise() {
  factories_.Add(*new SceneItemFactory<RigidBodySimulation>(SceneItemType::Extension, SimulationClsid,
                                                            "RigidBodySimulation", PhysicsGroup, 0));
  auto* planes = new SceneItemFactory<RigidBodyPlane>(SceneItemType::Extension, PlaneClsid, "RigidBodyPlane",
                                                      PhysicsGroup, AbstractSceneItemFactory::IsPickableSceneItem);
  factories_.Add(*planes);
  factories_.Add(*new SceneItemFactory<RigidBodyMeshEmitter>(SceneItemType::Extension, RigidBodyMeshEmitterClsid,
                                                             "RigidBodyMeshEmitter", PhysicsGroup,
                                                             AbstractSceneItemFactory::IsPickableSceneItem));
  factories_.Add(*new SceneItemFactory<RigidBodyScript>(SceneItemType::Extension, RigidBodyScriptClsid,
                                                        "RigidBodyScript", PhysicsGroup, 0));
  converters_.push_back(new PlaneToRigidBodyPlaneConverter(*planes));
  GetRigidBodyObjectComponentFactory();
}

void RigidBodyPhysicsPlugin::RegisterSystems() { SDK::GetInstance().AddSystem<RigidBodyComponentSystem>(); }

int RigidBodyPhysicsPlugin::GetSceneItemConverterCount() const { return static_cast<int>(converters_.size()); }

SceneItemConverter* RigidBodyPhysicsPlugin::GetSceneItemConverter(int index) {
  return index >= 0 && index < static_cast<int>(converters_.size()) ? converters_[index] : nullptr;
}

}  // namespace morvex

MORVEX_PLUGIN_ENTRY(morvex::RigidBodyPhysicsPlugin)
