from bindgen import Class, Method, Overloaded, Variant

V = "morvex::Vertex::"
V3 = "morvex::Vector3 const &"


def attribute(name):
    return Overloaded(name, [
        Variant("void %s%s(%s)" % (V, name, V3)),
        Variant("morvex::Vector3 & %s%s()" % (V, name)),
        Variant("morvex::Vector3 const & %s%s() const" % (V, name)),
    ])


EQUALITY = Method("__eq", "bool " + V + "operator ==(morvex::Vertex const &) const")

CLASS = Class(
    "Vertex", "morvex::Vertex", ["morvex/Vertex.h"],
    constructor=Overloaded("Vertex", [
        Variant(V + "Vertex()"),
        Variant(V + "Vertex(morvex::Vertex const &)"),
        Variant(V + "Vertex(morvex::VertexType const," + ",".join([V3] * 4) + ")"),
    ]),
    methods=[
        Method("Init", "void " + V + "Init(morvex::VertexType const," + ",".join([V3] * 4) + ")"),
        # The non-const getter wins: scripts get the address of the mask.
        Overloaded("Type", [
            Variant("void " + V + "Type(morvex::VertexType const)"),
            Variant("unsigned char & " + V + "Type()"),
            Variant("morvex::VertexType " + V + "Type() const"),
        ]),
    ] + [attribute(n) for n in ("Position", "Colour", "Normal", "UVW", "UVW2", "UVW3")] + [EQUALITY],
    metamethods=[EQUALITY])
