from bindgen import Class, EnumConstants, Method
from PropertyTypes import PROPERTY_TYPES

P = "morvex::AbstractProperty::"

CLASS = Class(
    "AbstractProperty", "morvex::AbstractProperty", ["morvex/Property.h"],
    methods=[
        Method("GetName", "std::string const & " + P + "GetName() const"),
        Method("GetType", "morvex::AbstractProperty::Type " + P + "GetType() const"),
    ],
    constants=EnumConstants("", "morvex::AbstractProperty", PROPERTY_TYPES))
