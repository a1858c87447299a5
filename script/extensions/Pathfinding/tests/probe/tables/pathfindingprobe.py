"""A module built only for the navigation module's tests: the library's
factories, vectors from numbers, a ground to build on, and checks made in
C++ of what scripts pass."""

from bindgen import Method, Module

import ext_PathfindingScript
import morvexscript

P = "navprobe::"

MODULE = Module(
    "pathfindingprobe",
    classes=[],
    imports=[ext_PathfindingScript.MODULE, morvexscript.MODULE],
    headers=["NavigationProbe.h"],
    functions=[
        Method("Factory", "morvex::AbstractSceneItemFactory * " + P + "Factory(std::tstring const &)"),
        Method("Vector", "morvex::Vector3 " + P + "Vector(float,float,float)"),
        Method("Describe", "std::string " + P + "Describe(morvex::Vector3 const &)"),
        Method("GroundMesh", "morvex::Mesh * " + P + "GroundMesh()"),
        Method("GroundItem", "morvex::PickableSceneItem * " + P + "GroundItem()"),
        Method("NewMaterial", "morvex::Material * " + P + "NewMaterial()"),
        Method("NewObstacle", "morvex::NavMeshObstacle * " + P + "NewObstacle(float,float,float)"),
        Method("Renderer", "morvex::IRenderer & " + P + "Renderer()"),
        Method("NewFlag", "bool * " + P + "NewFlag(bool)"),
        Method("FlagValue", "bool " + P + "FlagValue(bool *)"),
        Method("Clear", "void " + P + "Clear()"),
        Method("IsMeshPartOf", "bool " + P + "IsMeshPartOf(morvex::AbstractMeshSceneItem *,morvex::TiledNavMesh *)"),
        Method("References", "int " + P + "References(morvex::NavMeshAgent *)"),
        Method("AsSceneItem", "morvex::SceneItem * " + P + "AsSceneItem(morvex::NavMeshAgent *)"),
        Method("TiledAsSceneItem", "morvex::SceneItem * " + P + "TiledAsSceneItem(morvex::TiledNavMesh *)"),
        Method("Place", "void " + P + "Place(morvex::NavMeshAgent *,morvex::Vector3 const &)"),
        Method("Position", "std::string " + P + "Position(morvex::NavMeshAgent *)"),
    ])
