from bindgen import Class, Method, Overloaded, Variant

F = "morvex::Face::"
V3 = "morvex::Vector3 const &"

EQUALITY = Method("__eq", "bool " + F + "operator ==(morvex::Face const &) const")
GENERATE_NORMAL = Method("GenerateNormal", "void " + F + "GenerateNormal(" + ",".join([V3] * 3) + ",morvex::Vector3 &)")
LINE_TEST = Method("LineTest", "bool " + F + "LineTest(" + ",".join([V3] * 5) + ",float &,float &,float &)")

CLASS = Class(
    "Face", "morvex::Face", ["morvex/Face.h"],
    constructor=Overloaded("Face", [
        Variant(F + "Face()"),
        Variant(F + "Face(unsigned int,unsigned int,unsigned int)"),
        Variant(F + "Face(morvex::Face const &)"),
    ]),
    methods=[
        Method("Init", "void " + F + "Init(unsigned int,unsigned int,unsigned int)"),
        Method("ContainsIndex", "bool " + F + "ContainsIndex(unsigned int) const"),
        Method("GetNormal", "morvex::Vector3 const & " + F + "GetNormal(" + ",".join([V3] * 3) + ")"),
        EQUALITY,
    ],
    metamethods=[EQUALITY],
    statics=[GENERATE_NORMAL, LINE_TEST])
