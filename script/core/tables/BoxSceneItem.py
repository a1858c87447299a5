from bindgen import Class, Method, Overloaded, Variant

B = "morvex::BoxSceneItem::"
V3 = "morvex::Vector3 const &"

CLASS = Class(
    "BoxSceneItem", "morvex::BoxSceneItem", ["morvex/BoxSceneItem.h"],
    bases=["morvex::PrefabricatedMesh *"],
    constructor="morvex::BoxSceneItem::BoxSceneItem(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Overloaded("Init", [
            Variant("void " + B + "Init(float,float,float)"),
            Variant("void " + B + "Init(" + V3 + "," + V3 + ")"),
            Variant("void " + B + "Init(" + V3 + ",float)"),
        ]),
        Method("SetMin", "void " + B + "SetMin(" + V3 + ")"),
        Method("GetMin", "morvex::Vector3 const & " + B + "GetMin() const"),
        Method("SetMax", "void " + B + "SetMax(" + V3 + ")"),
        Method("GetMax", "morvex::Vector3 const & " + B + "GetMax() const"),
        Method("ExtendPropertyMap", "void " + B + "ExtendPropertyMap()"),
        Method("ExtendSlotMap", "void " + B + "ExtendSlotMap()"),
        Method("BuildMesh", "void " + B + "BuildMesh()"),
        Method("Serialize", "void " + B + "Serialize(morvex::Archive &)"),
    ])
