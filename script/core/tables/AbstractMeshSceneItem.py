from bindgen import Class, Method

CLASS = Class(
    "AbstractMeshSceneItem", "morvex::AbstractMeshSceneItem", ["morvex/AbstractMeshSceneItem.h", "morvex/Mesh.h"],
    # Nothing makes one for a script (the class is abstract, its destructor
    # protected): every object is borrowed.
    lifetime="none",
    methods=[
        Method("GetMesh", "morvex::Mesh * morvex::AbstractMeshSceneItem::GetMesh() const"),
    ])
