from bindgen import Class, Method

E = "morvex::AbstractEnumProperty::"

CLASS = Class(
    "AbstractEnumProperty", "morvex::AbstractEnumProperty", ["morvex/Property.h"],
    bases=["morvex::AbstractProperty *"],
    methods=[
        Method("GetType", "morvex::AbstractProperty::Type " + E + "GetType() const"),
        Method("SetValue", "void " + E + "SetValue(int)"),
        Method("GetValue", "int " + E + "GetValue() const"),
        Method("GetEnumNamesAndValues",
               "void " + E + "GetEnumNamesAndValues(morvex::AbstractEnumProperty::ENUM_NAME_VALUES &)"),
    ])
