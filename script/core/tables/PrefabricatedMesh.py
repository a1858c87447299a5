from bindgen import Class, Method, Overloaded, Variant

P = "morvex::PrefabricatedMesh::"

CLASS = Class(
    "PrefabricatedMesh", "morvex::PrefabricatedMesh", ["morvex/PrefabricatedMesh.h", "morvex/Mesh.h"],
    bases=["morvex::PickableSceneItem *", "morvex::AbstractMeshSceneItem *"],
    constructor="morvex::PrefabricatedMesh::PrefabricatedMesh(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("BuildMesh", "void " + P + "BuildMesh()"),
        Overloaded("GetMesh", [
            Variant("morvex::Mesh * " + P + "GetMesh() const"),
            Variant("morvex::Mesh * " + P + "GetMesh()"),
        ], tried={1: [2, 1]}),
        Method("Serialize", "void " + P + "Serialize(morvex::Archive &)"),
        Method("RenderPickable", "void " + P + "RenderPickable(double,morvex::IRenderer &,bool)"),
        Method("GetBoundedObject", "morvex::BoundedObject * " + P + "GetBoundedObject()"),
        Method("SetMaterial", "void " + P + "SetMaterial(morvex::Material *)"),
        Method("GetMaterial", "morvex::Material * " + P + "GetMaterial() const"),
        Method("SetIsStockObject", "void " + P + "SetIsStockObject(bool)"),
        Method("ExtendPropertyMap", "void " + P + "ExtendPropertyMap()"),
        Method("ExtendSlotMap", "void " + P + "ExtendSlotMap()"),
    ])
