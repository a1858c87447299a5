from bindgen import Class, Method

P = "morvex::PlaneSceneItem::"


def pair(name, spelling, result=None):
    return [Method("Set" + name, "void %sSet%s(%s)" % (P, name, spelling)),
            Method("Get" + name, "%s %sGet%s() const" % (result or spelling, P, name))]


CLASS = Class(
    "PlaneSceneItem", "morvex::PlaneSceneItem", ["morvex/PlaneSceneItem.h"],
    bases=["morvex::PrefabricatedMesh *"],
    constructor="morvex::PlaneSceneItem::PlaneSceneItem(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=pair("Normal", "morvex::Vector3 const &") + pair("Point", "morvex::Vector3 const &") +
    pair("Distance", "float") + pair("Width", "float") + pair("WidthSegments", "int") + pair("PlaneDepth", "float") +
    pair("DepthSegments", "int") + [
        Method("BuildMesh", "void " + P + "BuildMesh()"),
        Method("Serialize", "void " + P + "Serialize(morvex::Archive &)"),
        Method("ExtendPropertyMap", "void " + P + "ExtendPropertyMap()"),
    ])
