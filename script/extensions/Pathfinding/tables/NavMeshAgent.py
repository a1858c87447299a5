from bindgen import Class, Method, Overloaded, Variant
from PathfindingTypes import accessors, maps

C = "morvex::NavMeshAgent"

CLASS = Class(
    "NavMeshAgent", C, ["ext_Pathfinding/NavMeshAgent.h", "ext_Pathfinding/NavMeshCrowd.h", "morvex/Archive.h",
                        "morvex/Material.h", "morvex/SceneSerialiser.h"],
    constructor=C + "::NavMeshAgent(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Overloaded("SetCrowd", [
            Variant("void %s::SetCrowd(morvex::NavMeshCrowd *,bool)" % C),
            Variant("void %s::SetCrowd(morvex::NavMeshCrowd *)" % C),
        ]),
        Method("GetCrowd", "morvex::NavMeshCrowd * %s::GetCrowd() const" % C),
    ] + accessors(C, [("Scene", "string"), ("SceneRoot", "string")] + [(n, "float") for n in (
        "MaxAcceleration", "Radius", "MaxSpeed", "PathOptimisationRangeFactor", "CollisionQueryRangeFactor",
        "SeparationWeight", "AvoidanceQuality")] + [("Material", "morvex::Material *")] + [(n, "bool") for n in (
            "AnticipateTurns", "OptimiseVision", "OptimiseTopology", "AvoidObstacles", "Separation")] + [
        ("StartPoint", "vec3"), ("EndPoint", "vec3"), ("RenderTime", "double")],
        mutable_getters=["CollisionQueryRangeFactor"]) + [
        Method("GetParameters", "dtCrowdAgentParams & %s::GetParameters()" % C),
        Method("Serialize", "void %s::Serialize(morvex::Archive &)" % C),
        Method("OnSceneLoaded", "bool %s::OnSceneLoaded(morvex::SceneSerialiser &)" % C),
        Method("Render", "void %s::Render(double,morvex::IRenderer &)" % C),
        Method("RenderPickable", "void %s::RenderPickable(double,morvex::IRenderer &,bool)" % C),
        Method("ResetRendererState", "void %s::ResetRendererState(morvex::IRenderer &)" % C),
    ] + maps(C))
