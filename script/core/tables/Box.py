from bindgen import Attribute, Class, Method, Overloaded, Variant

B = "morvex::Box::"
V3 = "morvex::Vector3 const &"

SUM = Method("Sum", "morvex::Box " + B + "Sum(morvex::Box const &,morvex::Box const &)")

CLASS = Class(
    "Box", "morvex::Box", ["morvex/BoundingBox.h"],
    constructor=Overloaded("Box", [
        Variant(B + "Box()"),
        Variant(B + "Box(morvex::Box const &)"),
        Variant(B + "Box(" + V3 + "," + V3 + ")"),
        Variant(B + "Box(" + V3 + ",float)"),
        Variant(B + "Box(float,float,float)"),
    ]),
    methods=[
        Overloaded("Init", [
            Variant("void " + B + "Init(" + V3 + "," + V3 + ")"),
            Variant("void " + B + "Init(float,float,float)"),
            Variant("void " + B + "Init(" + V3 + ",float)"),
        ]),
        Method("SetMin", "void " + B + "SetMin(" + V3 + ")"),
        Method("GetMin", "morvex::Vector3 const & " + B + "GetMin() const"),
        Method("SetMax", "void " + B + "SetMax(" + V3 + ")"),
        Method("GetMax", "morvex::Vector3 const & " + B + "GetMax() const"),
        Method("Intersects", "bool " + B + "Intersects(morvex::Box const &) const"),
        Method("PointTest", "bool " + B + "PointTest(" + V3 + ") const"),
        Overloaded("LineTest", [
            Variant("bool " + B + "LineTest(" + V3 + "," + V3 + ") const"),
            Variant("int " + B + "LineTest(" + V3 + "," + V3 + ",morvex::Vector3 &)"),
        ]),
    ],
    attributes=[
        # Reading the field copies the vector; GetMin views it.
        Attribute("m_vMin", "morvex::Vector3", get="value", set="assign"),
        Attribute("m_vMax", "morvex::Vector3", get="value", set="assign"),
    ],
    statics=[SUM])
