from bindgen import Class, Method, Overloaded, Variant

M = "morvex::MeshManager::"

GET_INSTANCE = Method("GetInstance", "morvex::MeshManager & " + M + "GetInstance()")

CLASS = Class(
    "MeshManager", "morvex::MeshManager", ["morvex/MeshManager.h", "morvex/Mesh.h"],
    lifetime="none",
    methods=[
        Method("Add", "void " + M + "Add(morvex::Mesh *)"),
        Overloaded("Remove", [
            Variant("void " + M + "Remove(std::tstring const &)"),
            Variant("void " + M + "Remove(morvex::Mesh const &)"),
        ], tried={2: [2, 1]}),
        Method("MeshWithName", "morvex::Mesh * " + M + "MeshWithName(std::tstring const &)"),
        Method("MeshAtIndex", "morvex::Mesh * " + M + "MeshAtIndex(int const)"),
        Method("Size", "int " + M + "Size() const"),
    ],
    statics=[GET_INSTANCE])
