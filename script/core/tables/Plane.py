from bindgen import Attribute, Class, EnumConstants, Method, Overloaded, Variant

P = "morvex::Plane::"
V3 = "morvex::Vector3 const &"

DISTANCE_FROM_POINT = Overloaded("DistanceFromPoint", [
    Variant("float " + P + "DistanceFromPoint(" + V3 + ") const", static=False),
    Variant("float " + P + "DistanceFromPoint(" + V3 + ",float," + V3 + ")"),
])
SIDES = ["In", "Out", "Intersects"]

CLASS = Class(
    "Plane", "morvex::Plane", ["morvex/Plane.h", "morvex/BoundingBox.h", "morvex/BoundingSphere.h"],
    constructor=Overloaded("Plane", [
        Variant(P + "Plane()"),
        Variant(P + "Plane(morvex::Plane const &)"),
        Variant(P + "Plane(" + V3 + ",float)"),
        Variant(P + "Plane(" + V3 + "," + V3 + "," + V3 + ")"),
    ]),
    methods=[
        Method("Init", "void " + P + "Init(" + V3 + ",float)"),
        Method("GetNormal", "morvex::Vector3 const & " + P + "GetNormal() const"),
        Method("SetNormal", "void " + P + "SetNormal(" + V3 + ")"),
        Method("GetDistance", "float " + P + "GetDistance() const"),
        Method("SetDistance", "void " + P + "SetDistance(float)"),
        Method("Normalise", "void " + P + "Normalise()"),
        Method("PointTest", "bool " + P + "PointTest(" + V3 + ") const"),
        Method("LineTest", "int " + P + "LineTest(" + V3 + "," + V3 + ",float &,morvex::Vector3 &)"),
        Method("SphereTest", "morvex::Plane::IntersectionResult " + P + "SphereTest(morvex::Sphere const &) const"),
        Method("BoxTest", "morvex::Plane::IntersectionResult " + P + "BoxTest(morvex::Box const &) const"),
    ],
    attributes=[
        Attribute("normal_", "morvex::Vector3", get="value", set="assign"),
        Attribute("d_", "float", get="value", set="store"),
    ],
    constants=EnumConstants("", "morvex::Plane", SIDES),
    statics=[DISTANCE_FROM_POINT])
