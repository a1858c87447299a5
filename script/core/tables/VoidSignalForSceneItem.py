"""A signal without argument, as scripts make, connect and emit it."""

from bindgen import Class, Method

G = "morvex::VoidSignalForSceneItem::"

CLASS = Class(
    "VoidSignalForSceneItem", "morvex::VoidSignalForSceneItem", ["morvex/Signal.h"],
    bases=["morvex::AbstractSceneItemSignal *"],
    constructor=G + "VoidSignalForSceneItem(std::tstring const &,bool)",
    lifetime="delete",
    methods=[
        Method("GetType", "morvex::AbstractProperty::Type " + G + "GetType() const"),
        Method("Connect", "void " + G + "Connect(morvex::AbstractSlot *)"),
        Method("Emit", "void " + G + "Emit()"),
    ])
