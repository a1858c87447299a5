"""The serialisation stream; like a stream it keeps its device alive."""

from bindgen import Class, Method, Overloaded, Variant

A = "morvex::Archive::"

CLASS = Class(
    "Archive", "morvex::Archive", ["morvex/Archive.h"],
    bases=["morvex::Stream *"],
    constructor=Variant(A + "Archive(morvex::IODevice const &)", keeps=1),
    methods=[
        Overloaded("IsLoading", [
            Variant("bool " + A + "IsLoading() const"),
            Variant("void " + A + "IsLoading(bool const)"),
        ]),
        Method("ReadVersion", "void " + A + "ReadVersion()"),
        Method("WriteVersion", "void " + A + "WriteVersion()"),
        Method("GetVersion", "morvex::Archive::Version const & " + A + "GetVersion() const"),
    ])
