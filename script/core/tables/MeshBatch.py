from bindgen import Class, Method

M = "morvex::MeshBatch::"

CLASS = Class(
    "MeshBatch", "morvex::MeshBatch", ["morvex/MeshBatch.h", "morvex/Mesh.h"],
    bases=["morvex::SceneItem *"],
    constructor="morvex::MeshBatch::MeshBatch(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("SetMesh", "void " + M + "SetMesh(morvex::Mesh *)"),
        Method("GetMesh", "morvex::Mesh * " + M + "GetMesh() const"),
        Method("SetSize", "void " + M + "SetSize(int)"),
        Method("GetSize", "int " + M + "GetSize() const"),
        Method("SetIndex", "void " + M + "SetIndex(int)"),
        Method("GetIndex", "int " + M + "GetIndex() const"),
        Method("SetTransform", "void " + M + "SetTransform(morvex::Transform const &)"),
        Method("GetTransform", "morvex::Transform const & " + M + "GetTransform() const"),
        Method("Render", "void " + M + "Render(double,morvex::IRenderer &)"),
        Method("ExtendPropertyMap", "void " + M + "ExtendPropertyMap()"),
    ])
