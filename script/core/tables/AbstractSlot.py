from bindgen import Class, Method

L = "morvex::AbstractSlot::"

CLASS = Class(
    "AbstractSlot", "morvex::AbstractSlot", ["morvex/Slot.h", "morvex/Signal.h"],
    methods=[
        Method("GetName", "std::string const & " + L + "GetName() const"),
        Method("GetType", "morvex::AbstractProperty::Type " + L + "GetType() const"),
        Method("SetIsSerializable", "void " + L + "SetIsSerializable(bool)"),
        Method("GetIsSerializable", "bool " + L + "GetIsSerializable() const"),
        Method("SetIsSystemSlot", "void " + L + "SetIsSystemSlot(bool)"),
        Method("GetIsSystemSlot", "bool " + L + "GetIsSystemSlot() const"),
        Method("OnConnectedTo", "void " + L + "OnConnectedTo(morvex::AbstractSignal &)"),
        Method("OnDisconnectedFrom", "void " + L + "OnDisconnectedFrom(morvex::AbstractSignal &)"),
    ])
