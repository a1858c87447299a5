// The agent's property, signal and slot maps.
#include <ext_Pathfinding/NavMeshAgent.h>
#include <ext_Pathfinding/NavMeshCrowd.h>
#include <morvex/Material.h>
#include <morvex/Property.h>

#include "NavigationFilters.h"

namespace morvex {

using namespace navigation::filters;

void NavMeshAgent::ExtendPropertyMap() {
  using A = NavMeshAgent;
  using F = TypedProperty<float, AbstractProperty::FLOAT>;
  using B = TypedProperty<bool, AbstractProperty::BOOL>;
  using V = TypedProperty<const Vector3&, AbstractProperty::VECTOR3>;
  PrefabricatedScene::ExtendPropertyMap();
  PROPERTIES& out = *properties_;
  out.push_back(
      new SceneItemDerivedProperty<NavMeshCrowd>("Crowd", SceneItemType::Extension, CrowdClsid, {this, &A::GetCrowd},
                                                 {this, static_cast<void (A::*)(NavMeshCrowd*)>(&A::SetCrowd)}));
  out.push_back(new F("Radius", {this, &A::GetRadius}, {this, &A::SetRadius}));
  out.push_back(new F("MaxSpeed", {this, &A::GetMaxSpeed}, {this, &A::SetMaxSpeed}));
  out.push_back(new F("MaxAcceleration", {this, &A::GetMaxAcceleration}, {this, &A::SetMaxAcceleration}));
  out.push_back(new F("PathOptimisationRangeFactor", {this, &A::GetPathOptimisationRangeFactor},
                      {this, &A::SetPathOptimisationRangeFactor}));
  out.push_back(new F("CollisionQueryRangeFactor", {this, &A::GetCollisionQueryRangeFactor},
                      {this, &A::SetCollisionQueryRangeFactor}));
  out.push_back(new F("SeparationWeight", {this, &A::GetSeparationWeight}, {this, &A::SetSeparationWeight}));
  out.push_back(new F("AvoidanceQuality", {this, &A::GetAvoidanceQuality}, {this, &A::SetAvoidanceQuality}));
  out.push_back(new B("AnticipateTurns", {this, &A::GetAnticipateTurns}, {this, &A::SetAnticipateTurns}));
  out.push_back(new B("OptimiseVision", {this, &A::GetOptimiseVision}, {this, &A::SetOptimiseVision}));
  out.push_back(new B("OptimiseTopology", {this, &A::GetOptimiseTopology}, {this, &A::SetOptimiseTopology}));
  out.push_back(new B("AvoidObstacles", {this, &A::GetAvoidObstacles}, {this, &A::SetAvoidObstacles}));
  // The editor's saved name, misspelt as it has always been.
  out.push_back(new B("SetSeperation", {this, &A::GetSeparation}, {this, &A::SetSeparation}));
  out.push_back(new V("StartPoint", {this, &A::GetStartPoint}, {this, &A::SetStartPoint}));
  out.push_back(new V("EndPoint", {this, &A::GetEndPoint}, {this, &A::SetEndPoint}));
  out.push_back(new SceneItemDerivedProperty<Material>("Material", SceneItemType::Material, MaterialClsid,
                                                       {this, &A::GetMaterial}, {this, &A::SetMaterial}));
}

void NavMeshAgent::ExtendSignalMap() { PrefabricatedScene::ExtendSignalMap(); }

void NavMeshAgent::ExtendSlotMap() { PrefabricatedScene::ExtendSlotMap(); }

}  // namespace morvex
