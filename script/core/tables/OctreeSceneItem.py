from bindgen import Class, EnumConstants, Method

O = "morvex::OctreeSceneItem::"
FV = "std::function< void (morvex::SceneItem &) >"


def flag(name):
    return [Method("Set" + name, "void %sSet%s(bool)" % (O, name)),
            Method("Get" + name, "bool %sGet%s() const" % (O, name))]


def notice(name):
    return Method(name, "void %s%s(morvex::SceneItem &)" % (O, name))


CLASS = Class(
    "OctreeSceneItem", "morvex::OctreeSceneItem", ["morvex/OctreeSceneItem.h", "morvex/SceneSerialiser.h"],
    bases=["morvex::BranchSceneItem *"],
    constructor="morvex::OctreeSceneItem::OctreeSceneItem(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("IsSceneManager", "bool " + O + "IsSceneManager() const"),
        Method("SetEnabled", "void " + O + "SetEnabled(bool)"),
        Method("GetEnabled", "bool " + O + "GetEnabled() const"),
        Method("Enable", "void " + O + "Enable()"),
        Method("Disable", "void " + O + "Disable()"),
        Method("ToggleEnableDisable", "void " + O + "ToggleEnableDisable()"),
        Method("SetStopDepth", "void " + O + "SetStopDepth(int)"),
        Method("GetStopDepth", "int " + O + "GetStopDepth() const"),
        Method("SetOctreeType", "void " + O + "SetOctreeType(morvex::OctreeSceneItem::Type)"),
        Method("GetOctreeType", "morvex::OctreeSceneItem::Type " + O + "GetOctreeType() const"),
        Method("GetOctree", "morvex::Octree & " + O + "GetOctree()"),
    ] + flag("AutoBuild") + [
        Method("Build", "void " + O + "Build()"),
        notice("InsertObject"),
        notice("RemoveObject"),
    ] + flag("Debug") + flag("DebugPickedOctants") + [
        notice("OnSceneItemAboutToBeDestroyed"),
        notice("OnSceneItemTransformChanged"),
        notice("OnSceneItemEmbeddedItemAdded"),
        notice("OnSceneItemEmbeddedItemRemoved"),
    ] + flag("DestroyOctreeCellsWhenEmpty") + [
        Method("Accept", "void " + O + "Accept(" + FV + "," + FV + ")"),
        Method("Serialize", "void " + O + "Serialize(morvex::Archive &)"),
        Method("OnSceneLoaded", "bool " + O + "OnSceneLoaded(morvex::SceneSerialiser &)"),
        Method("Render", "void " + O + "Render(double,morvex::IRenderer &)"),
        Method("ExtendPropertyMap", "void " + O + "ExtendPropertyMap()"),
        Method("ExtendSlotMap", "void " + O + "ExtendSlotMap()"),
    ],
    constants=EnumConstants("", "morvex::OctreeSceneItem", ["Static", "Dynamic"]))
