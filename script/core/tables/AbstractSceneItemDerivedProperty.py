from bindgen import Class, Method

D = "morvex::AbstractSceneItemDerivedProperty::"

CLASS = Class(
    "AbstractSceneItemDerivedProperty", "morvex::AbstractSceneItemDerivedProperty",
    ["morvex/Property.h", "morvex/SceneItem.h"],
    bases=["morvex::AbstractProperty *"],
    methods=[
        Method("GetSceneItemType", "morvex::SceneItemType " + D + "GetSceneItemType()"),
        Method("GetClassId", "std::tstring const & " + D + "GetClassId() const"),
        Method("SetValue", "void " + D + "SetValue(morvex::SceneItem *)"),
        Method("GetValue", "morvex::SceneItem * " + D + "GetValue()"),
    ])
