from bindgen import Class, Method

S = "morvex::SphereSceneItem::"

CLASS = Class(
    "SphereSceneItem", "morvex::SphereSceneItem", ["morvex/SphereSceneItem.h"],
    bases=["morvex::PrefabricatedMesh *"],
    constructor="morvex::SphereSceneItem::SphereSceneItem(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("SetCenter", "void " + S + "SetCenter(morvex::Vector3 const &)"),
        Method("GetCenter", "morvex::Vector3 const & " + S + "GetCenter() const"),
        Method("SetRadius", "void " + S + "SetRadius(float)"),
        Method("GetRadius", "float " + S + "GetRadius() const"),
        Method("PointTest", "bool " + S + "PointTest(morvex::Vector3 const &) const"),
        Method("ExtendPropertyMap", "void " + S + "ExtendPropertyMap()"),
        Method("ExtendSlotMap", "void " + S + "ExtendSlotMap()"),
        Method("BuildMesh", "void " + S + "BuildMesh()"),
        Method("Serialize", "void " + S + "Serialize(morvex::Archive &)"),
    ])
