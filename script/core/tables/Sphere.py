from bindgen import Class, Method, Overloaded, Variant

S = "morvex::Sphere::"
V3 = "morvex::Vector3 const &"

SUM = Method("Sum", "morvex::Sphere " + S + "Sum(morvex::Sphere const &,morvex::Sphere const &)")

CLASS = Class(
    "Sphere", "morvex::Sphere", ["morvex/BoundingSphere.h"],
    constructor=Overloaded("Sphere", [
        Variant(S + "Sphere()"),
        Variant(S + "Sphere(morvex::Sphere const &)"),
        Variant(S + "Sphere(" + V3 + ",float)"),
    ]),
    methods=[
        Method("Init", "void " + S + "Init(" + V3 + ",float)"),
        Overloaded("Center", [
            Variant("void " + S + "Center(" + V3 + ")"),
            Variant("morvex::Vector3 const & " + S + "Center() const"),
        ]),
        Overloaded("Radius", [
            Variant("void " + S + "Radius(float)"),
            Variant("float " + S + "Radius() const"),
        ]),
        Method("PointTest", "bool " + S + "PointTest(" + V3 + ") const"),
        Method("Intersects", "bool " + S + "Intersects(morvex::Sphere const &) const"),
    ],
    statics=[SUM])
