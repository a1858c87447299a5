from bindgen import Class, Method

G = "morvex::AbstractSceneItemSignal::"

CLASS = Class(
    "AbstractSceneItemSignal", "morvex::AbstractSceneItemSignal", ["morvex/Signal.h", "morvex/SceneItem.h"],
    bases=["morvex::AbstractSignal *"],
    methods=[
        Method("Connect", "void " + G + "Connect(morvex::AbstractSlot *)"),
        Method("Disconnect", "void " + G + "Disconnect(morvex::AbstractSlot *)"),
        Method("SetSceneItem", "void " + G + "SetSceneItem(morvex::SceneItem &)"),
        Method("GetSceneItem", "morvex::SceneItem * " + G + "GetSceneItem()"),
    ])
