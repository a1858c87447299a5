from bindgen import Class, Method

M = "morvex::MeshInstance::"

CLASS = Class(
    "MeshInstance", "morvex::MeshInstance", ["morvex/MeshInstance.h", "morvex/Mesh.h", "morvex/Material.h"],
    # The core's class is a mesh item too, but scripts see it as a pickable
    # item only: no up-cast to AbstractMeshSceneItem.
    bases=["morvex::PickableSceneItem *"],
    constructor="morvex::MeshInstance::MeshInstance(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("SetMesh", "void " + M + "SetMesh(morvex::Mesh *)"),
        Method("GetMesh", "morvex::Mesh * " + M + "GetMesh() const"),
        Method("SetMaterial", "void " + M + "SetMaterial(morvex::Material *)"),
        Method("GetMaterial", "morvex::Material * " + M + "GetMaterial() const"),
        Method("RenderPickable", "void " + M + "RenderPickable(double,morvex::IRenderer &,bool)"),
        Method("GetBoundedObject", "morvex::BoundedObject * " + M + "GetBoundedObject()"),
        Method("ExtendPropertyMap", "void " + M + "ExtendPropertyMap()"),
    ])
