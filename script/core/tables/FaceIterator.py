from bindgen import Class, Method, Overloaded, Variant

F = "morvex::FaceIterator::"

CLASS = Class(
    "FaceIterator", "morvex::FaceIterator", ["morvex/FaceIterator.h", "morvex/VertexBuffer.h"],
    constructor=Overloaded("FaceIterator", [
        Variant(F + "FaceIterator(morvex::VertexBuffer &)"),
        Variant(F + "FaceIterator(morvex::FaceIterator const &)"),
    ]),
    methods=[
        Method("Next", "morvex::Face " + F + "Next()"),
        Method("Reset", "void " + F + "Reset()"),
        Method("Count", "int " + F + "Count() const"),
        Method("Data", "unsigned int * " + F + "Data()"),
        Method("AtIndex", "morvex::Face " + F + "AtIndex(int)"),
    ])
