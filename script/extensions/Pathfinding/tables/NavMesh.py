from bindgen import Class, Constant, Expr, Method
from PathfindingTypes import SETTINGS_AFTER_PARTITION, SETTINGS_BEFORE_PARTITION, accessors, maps

C = "morvex::NavMesh"

CLASS = Class(
    "NavMesh", C, ["ext_Pathfinding/NavMesh.h", "morvex/Archive.h", "morvex/SceneSerialiser.h"],
    bases=["morvex::PickableSceneItem *"],
    constructor=C + "::NavMesh(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    constants=[Constant(n, Expr("%s::%s" % (C, n))) for n in (
        "Watershed", "Monotone", "Layers", "DrawMode_InputMesh", "DrawMode_NavMesh", "DrawMode_NavMeshDetail",
        "DrawMode_None")],
    methods=accessors(C, [("Mesh", "morvex::Mesh *")] + SETTINGS_BEFORE_PARTITION
                      + [("PartitionType", C + "::PartitionType")] + SETTINGS_AFTER_PARTITION) + [
        Method("Build", "void %s::Build()" % C),
    ] + accessors(C, [("DrawMode", C + "::DrawMode")]) + [
        Method("GetHandle", "dtNavMesh * %s::GetHandle() const" % C),
        Method("GetBoundedObject", "morvex::BoundedObject * %s::GetBoundedObject()" % C),
        Method("RenderPickable", "void %s::RenderPickable(double,morvex::IRenderer &,bool)" % C),
        Method("Serialize", "void %s::Serialize(morvex::Archive &)" % C),
        Method("OnSceneItemsLoaded", "void %s::OnSceneItemsLoaded(morvex::SceneSerialiser &)" % C),
    ] + maps(C))
