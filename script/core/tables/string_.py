"""The standard string as scripts hold it: the holder through which members
that take "std::tstring &" hand a string back."""

from bindgen import Class, Method, Overloaded, Variant

CLASS = Class(
    "string", "std::string", ["string"],
    pretty="std::string *|tstring *|std::tstring *",
    constructor=Overloaded("new", [
        Variant("std::string::string()"),
        # A string cannot be made from a null text: nil is refused.
        Variant("std::string::string(char const *)", nonnull=(1,)),
    ]),
    methods=[
        Method("size", "std::string::size_type std::string::size() const"),
        Method("length", "std::string::size_type std::string::length() const"),
        Method("empty", "bool std::string::empty() const"),
        Method("c_str", "char const * std::string::c_str() const"),
        Method("data", "char const * std::string::data() const"),
        # The core's assign returns the string itself; scripts get nothing.
        Method("assign", "void std::string::assign(char const *)", call="{self}->assign({0})", nonnull=(2,)),
    ])
