from bindgen import Attribute, Class, Method, Overloaded, Variant

V = "morvex::VoidSlot::"

CLASS = Class(
    "VoidSlot", "morvex::VoidSlot", ["morvex/Slot.h"],
    bases=["morvex::AbstractSlot *"],
    constructor=Overloaded("new", [
        Variant(V + "VoidSlot(std::tstring const &,morvex::VoidSlot::SlotDelegate const &,bool)"),
        Variant(V + "VoidSlot(std::tstring const &,morvex::VoidSlot::SlotDelegate const &)", call="{0}, {1}, false"),
    ]),
    methods=[
        Method("GetType", "morvex::AbstractProperty::Type " + V + "GetType() const"),
    ],
    attributes=[
        Attribute("slot_", "morvex::VoidSlot::SlotDelegate", get="value", set="assign"),
    ])
