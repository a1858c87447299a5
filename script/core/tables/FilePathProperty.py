from bindgen import Class, Method, Overloaded, Variant

F = "morvex::FilePathProperty::"

CLASS = Class(
    "FilePathProperty", "morvex::FilePathProperty", ["morvex/Property.h"],
    bases=["morvex::AbstractProperty *"],
    constructor=Overloaded("new", [
        Variant(F + "FilePathProperty(std::tstring const &)"),
        Variant(F + "FilePathProperty(std::tstring const &,morvex::FilePathProperty::GetterDelegate const &,"
                "morvex::FilePathProperty::SetterDelegate const &,std::tstring const &)"),
    ]),
    methods=[
        Method("GetType", "morvex::AbstractProperty::Type " + F + "GetType() const"),
        Method("SetValue", "void " + F + "SetValue(std::tstring const &)"),
        Method("GetValue", "std::tstring const & " + F + "GetValue() const"),
        Method("GetFilter", "std::tstring const & " + F + "GetFilter() const"),
    ])
