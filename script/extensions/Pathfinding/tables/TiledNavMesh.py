from bindgen import Class, Constant, Expr, Method, Overloaded, Variant
from PathfindingTypes import SETTINGS_AFTER_PARTITION, SETTINGS_BEFORE_PARTITION, accessors, maps

C = "morvex::TiledNavMesh"

CLASS = Class(
    "TiledNavMesh", C, ["ext_Pathfinding/TiledNavMesh.h", "morvex/Archive.h", "morvex/SceneSerialiser.h"],
    bases=["morvex::AbstractMeshSceneItem *"],
    constructor=C + "::TiledNavMesh(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    constants=[Constant(n, Expr("%s::%s" % (C, n))) for n in ("Watershed", "Monotone", "Layers")],
    methods=[
        Method("SetVisual", "void %s::SetVisual(morvex::PickableSceneItem *)" % C),
        Method("GetMesh", "morvex::Mesh * %s::GetMesh() const" % C),
    ] + accessors(C, SETTINGS_BEFORE_PARTITION + [("PartitionType", C + "::PartitionType")]
                  + SETTINGS_AFTER_PARTITION) + [
        Method("Build", "void %s::Build()" % C),
    ] + accessors(C, [("ShowNavMesh", "bool")]) + [
        Method("GetHandle", "dtNavMesh * %s::GetHandle() const" % C),
        Method("GetChunkyTriMesh", "rcChunkyTriMesh * %s::GetChunkyTriMesh() const" % C),
        Method("AddObstacle", "void %s::AddObstacle(morvex::NavMeshObstacle &)" % C),
        Method("RemoveObstacle", "void %s::RemoveObstacle(morvex::NavMeshObstacle &)" % C),
        Overloaded("AddOffMeshConnection", [
            Variant("void %s::AddOffMeshConnection(morvex::Vector3 const &,morvex::Vector3 const &,bool)" % C),
            Variant("void %s::AddOffMeshConnection(morvex::Vector3 const &,morvex::Vector3 const &)" % C),
        ]),
        Method("RemoveOffMeshConnection", "void %s::RemoveOffMeshConnection(morvex::Vector3 const &)" % C),
        Method("GetOffMeshConnection",
               "bool %s::GetOffMeshConnection(morvex::Vector3 &,morvex::Vector3 &,bool &)" % C),
        Method("Reset", "void %s::Reset()" % C),
        Method("GetBoundedObject", "morvex::BoundedObject * %s::GetBoundedObject()" % C),
        Method("RenderPickable", "void %s::RenderPickable(double,morvex::IRenderer &,bool)" % C),
        Method("Serialize", "void %s::Serialize(morvex::Archive &)" % C),
        Method("OnSceneItemsLoaded", "void %s::OnSceneItemsLoaded(morvex::SceneSerialiser &)" % C),
        Method("GetCurrentVersion", "int %s::GetCurrentVersion() const" % C),
    ] + maps(C))
