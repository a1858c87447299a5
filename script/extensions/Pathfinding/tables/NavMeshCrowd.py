from bindgen import Class, Method, Overloaded, Variant
from PathfindingTypes import accessors, maps

C = "morvex::NavMeshCrowd"

CLASS = Class(
    "NavMeshCrowd", C, ["ext_Pathfinding/NavMeshCrowd.h", "ext_Pathfinding/NavMeshAgent.h",
                        "ext_Pathfinding/TiledNavMesh.h", "morvex/Archive.h", "morvex/Material.h",
                        "morvex/SceneSerialiser.h"],
    bases=["morvex::SceneItem *"],
    constructor=C + "::NavMeshCrowd(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=accessors(C, [
        ("NavMesh", "morvex::TiledNavMesh *"), ("MaxAgents", "int"), ("AgentScene", "string"),
        ("AgentSceneRoot", "string"), ("AgentMaterial", "morvex::Material *"), ("TargetPoint", "vec3"),
    ] + [(n, "float") for n in (
        "AgentMaxAcceleration", "AgentMaxSpeed", "AgentPathOptimisationRangeFactor",
        "AgentCollisionQueryRangeFactor", "AgentRadius", "SeparationWeight", "AvoidanceQuality")
    ] + [(n, "bool") for n in ("AnticipateTurns", "OptimiseVision", "OptimiseTopology", "AvoidObstacles",
                               "Separation")],
        mutable_getters=["AgentCollisionQueryRangeFactor"]) + [
        Method("CreateAgent", "morvex::NavMeshAgent * %s::CreateAgent(morvex::Vector3 const &)" % C),
        Method("AddAgent", "void %s::AddAgent(morvex::NavMeshAgent &)" % C),
        Method("RemoveAgent", "void %s::RemoveAgent(morvex::NavMeshAgent &,bool,bool)" % C),
        Overloaded("RemoveAgents", [
            Variant("void %s::RemoveAgents(bool,bool)" % C),
            Variant("void %s::RemoveAgents()" % C),
        ]),
        Method("Build", "void %s::Build()" % C),
        Method("UpdateAgentParameters", "void %s::UpdateAgentParameters(morvex::NavMeshAgent &)" % C),
        Method("Serialize", "void %s::Serialize(morvex::Archive &)" % C),
        Method("OnSceneLoaded", "bool %s::OnSceneLoaded(morvex::SceneSerialiser &)" % C),
        Method("Render", "void %s::Render(double,morvex::IRenderer &)" % C),
        Method("ResetRendererState", "void %s::ResetRendererState(morvex::IRenderer &)" % C),
        Method("AddEmbeddedItem", "void %s::AddEmbeddedItem(morvex::SceneItem &)" % C),
        Method("RemoveEmbeddedItem", "void %s::RemoveEmbeddedItem(morvex::SceneItem &)" % C),
        Method("HasEmbeddedItems", "bool %s::HasEmbeddedItems() const" % C),
        Method("GetEmbeddedItemCount", "int %s::GetEmbeddedItemCount() const" % C),
        Method("GetEmbeddedItemAtIndex", "morvex::SceneItem * %s::GetEmbeddedItemAtIndex(int) const" % C),
        Method("RendersEmbeddedItems", "bool %s::RendersEmbeddedItems() const" % C),
        Method("OnAgentAboutToBeDestroyed", "void %s::OnAgentAboutToBeDestroyed(morvex::SceneItem &)" % C),
    ] + maps(C))
