from bindgen import Class, Method, Overloaded, Variant

T = "morvex::Transform::"
V3 = "morvex::Vector3 const &"
Q = "morvex::Quaternion const &"


def part(name, value, numbers):
    return Overloaded(name, [
        Variant("void %s%s(%s)" % (T, name, value)),
        Variant("void %s%s(%s)" % (T, name, ",".join(["float"] * numbers))),
        Variant("%s %s%s() const" % (value, T, name)),
    ])


TO_MATRIX4 = Overloaded("ToMatrix4", [
    Variant("morvex::Matrix4 " + T + "ToMatrix4(morvex::Transform const &)"),
    Variant("void " + T + "ToMatrix4(morvex::Transform const &,morvex::Matrix4 &)"),
])
FROM_MATRIX4 = Method("FromMatrix4", "morvex::Transform " + T + "FromMatrix4(morvex::Matrix4 const &)")

CLASS = Class(
    "Transform", "morvex::Transform", ["morvex/Transform.h"],
    constructor=Overloaded("Transform", [
        Variant(T + "Transform()"),
        Variant(T + "Transform(" + V3 + "," + Q + "," + V3 + ")"),
        Variant(T + "Transform(" + Q + "," + V3 + ")"),
        Variant(T + "Transform(morvex::Transform const &)"),
    ]),
    methods=[part("Position", V3, 3), part("Orientation", Q, 4), part("Scale", V3, 3)],
    statics=[TO_MATRIX4, FROM_MATRIX4])
