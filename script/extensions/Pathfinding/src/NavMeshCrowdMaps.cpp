// The crowd's property, signal and slot maps. The crowd lists no base map:
// what it shows is its own settings and those it gives new agents.
#include <ext_Pathfinding/NavMeshCrowd.h>
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvex/Material.h>
#include <morvex/Property.h>
#include <morvex/Slot.h>

#include "NavigationFilters.h"

namespace morvex {

using namespace navigation::filters;

void NavMeshCrowd::ExtendPropertyMap() {
  using C = NavMeshCrowd;
  using F = TypedProperty<float, AbstractProperty::FLOAT>;
  using B = TypedProperty<bool, AbstractProperty::BOOL>;
  PROPERTIES& out = *properties_;
  out.push_back(new SceneItemDerivedProperty<TiledNavMesh>("NavMesh", SceneItemType::Extension, TiledNavMeshClsid,
                                                           {this, &C::GetNavMesh}, {this, &C::SetNavMesh}));
  out.push_back(
      new TypedProperty<int, AbstractProperty::INT>("MaxAgents", {this, &C::GetMaxAgents}, {this, &C::SetMaxAgents}));
  out.push_back(new TypedProperty<const Vector3&, AbstractProperty::VECTOR3>("TargetPoint", {this, &C::GetTargetPoint},
                                                                             {this, &C::SetTargetPoint}));
  out.push_back(
      new FilePathProperty("AgentScene", {this, &C::GetAgentScene}, {this, &C::SetAgentScene}, "Scene files (*.msf)"));
  out.push_back(new TypedProperty<const std::string&, AbstractProperty::STRING>(
      "AgentSceneRoot", {this, &C::GetAgentSceneRoot}, {this, &C::SetAgentSceneRoot}));
  out.push_back(new SceneItemDerivedProperty<Material>("Material", SceneItemType::Material, MaterialClsid,
                                                       {this, &C::GetAgentMaterial}, {this, &C::SetAgentMaterial}));
  out.push_back(new F("AgentRadius", {this, &C::GetAgentRadius}, {this, &C::SetAgentRadius}));
  out.push_back(new F("AgentMaxSpeed", {this, &C::GetAgentMaxSpeed}, {this, &C::SetAgentMaxSpeed}));
  out.push_back(
      new F("AgentMaxAcceleration", {this, &C::GetAgentMaxAcceleration}, {this, &C::SetAgentMaxAcceleration}));
  out.push_back(new F("AgentPathOptimisationRangeFactor", {this, &C::GetAgentPathOptimisationRangeFactor},
                      {this, &C::SetAgentPathOptimisationRangeFactor}));
  out.push_back(new F("AgentCollisionQueryRangeFactor", {this, &C::GetAgentCollisionQueryRangeFactor},
                      {this, &C::SetAgentCollisionQueryRangeFactor}));
  out.push_back(new F("SeparationWeight", {this, &C::GetSeparationWeight}, {this, &C::SetSeparationWeight}));
  out.push_back(new F("AvoidanceQuality", {this, &C::GetAvoidanceQuality}, {this, &C::SetAvoidanceQuality}));
  out.push_back(new B("AnticipateTurns", {this, &C::GetAnticipateTurns}, {this, &C::SetAnticipateTurns}));
  out.push_back(new B("OptimiseVision", {this, &C::GetOptimiseVision}, {this, &C::SetOptimiseVision}));
  out.push_back(new B("OptimiseTopology", {this, &C::GetOptimiseTopology}, {this, &C::SetOptimiseTopology}));
  out.push_back(new B("AvoidObstacles", {this, &C::GetAvoidObstacles}, {this, &C::SetAvoidObstacles}));
  // The editor's saved name, misspelt as it has always been.
  out.push_back(new B("SetSeperation", {this, &C::GetSeparation}, {this, &C::SetSeparation}));
}

void NavMeshCrowd::ExtendSignalMap() {}

void NavMeshCrowd::ExtendSlotMap() {
  slots_->push_back(new TypedSceneItemSlot<SceneItem&>(this, "OnAgentAboutToBeDestroyed",
                                                       {this, &NavMeshCrowd::OnAgentAboutToBeDestroyed}, true));
  slots_->push_back(new VoidSlotForSceneItem(
      this, "RemoveAgents", {this, static_cast<void (NavMeshCrowd::*)()>(&NavMeshCrowd::RemoveAgents)}, false));
}

}  // namespace morvex
