from bindgen import Class, Method, Overloaded, Variant

V = "morvex::VertexIterator::"

CLASS = Class(
    "VertexIterator", "morvex::VertexIterator", ["morvex/VertexIterator.h", "morvex/VertexBuffer.h"],
    constructor=Overloaded("VertexIterator", [
        Variant(V + "VertexIterator(morvex::VertexBuffer &)"),
        Variant(V + "VertexIterator(morvex::VertexIterator const &)"),
    ]),
    methods=[
        Method("Next", "morvex::Vertex " + V + "Next()"),
        Method("Reset", "void " + V + "Reset()"),
        Method("Count", "int " + V + "Count() const"),
        Method("AtIndex", "morvex::Vertex " + V + "AtIndex(int)"),
        Method("PositionAtIndex", "void " + V + "PositionAtIndex(int,morvex::Vector3 &)"),
        Method("Data", "float * " + V + "Data()"),
    ])
