"""A signal of an item, as scripts make and assign it; its members and the
signal bases follow in their table rows."""

from bindgen import Class

CLASS = Class(
    "VoidSignalForSceneItem", "morvex::VoidSignalForSceneItem", ["morvex/Signal.h"],
    constructor="morvex::VoidSignalForSceneItem::VoidSignalForSceneItem(std::tstring const &,bool)",
    lifetime="delete")
