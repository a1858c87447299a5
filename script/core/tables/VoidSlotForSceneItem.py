from bindgen import Attribute, Class, Method, Overloaded, Variant

V = "morvex::VoidSlotForSceneItem::"
ARGS = "morvex::SceneItem *,std::tstring const &,morvex::VoidSlotForSceneItem::SlotDelegate const &"

CLASS = Class(
    "VoidSlotForSceneItem", "morvex::VoidSlotForSceneItem", ["morvex/Slot.h", "morvex/SceneItem.h"],
    bases=["morvex::AbstractSceneItemSlot *"],
    constructor=Overloaded("new", [
        Variant(V + "VoidSlotForSceneItem(" + ARGS + ",bool)"),
        Variant(V + "VoidSlotForSceneItem(" + ARGS + ")", call="{0}, {1}, {2}, false"),
    ]),
    methods=[
        Method("GetType", "morvex::AbstractProperty::Type " + V + "GetType() const"),
    ],
    attributes=[
        Attribute("slot_", "morvex::VoidSlotForSceneItem::SlotDelegate", get="value", set="assign"),
    ])
