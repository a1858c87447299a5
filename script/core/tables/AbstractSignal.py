from bindgen import Attribute, Class, Method

G = "morvex::AbstractSignal::"

CLASS = Class(
    "AbstractSignal", "morvex::AbstractSignal", ["morvex/Signal.h"],
    methods=[
        Method("GetName", "std::string const & " + G + "GetName() const"),
        Method("GetType", "morvex::AbstractProperty::Type " + G + "GetType() const"),
        Method("SetIsSystemSignal", "void " + G + "SetIsSystemSignal(bool)"),
        Method("GetIsSystemSignal", "bool " + G + "GetIsSystemSignal() const"),
        Method("Connect", "void " + G + "Connect(morvex::AbstractSlot *)"),
        Method("Disconnect", "void " + G + "Disconnect(morvex::AbstractSlot *)"),
    ],
    attributes=[
        # A list written here may name slots that are gone, or that do not
        # know this signal: only living ones are connected, as Connect does.
        Attribute("slots_", "morvex::AbstractSignal::Slots", get="value", set="assign",
                  assign="{self}->AssignSlots({value});"),
    ])
