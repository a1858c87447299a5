from bindgen import Class, Overloaded, Variant

B = "morvex::BoundingBox::"
V3 = "morvex::Vector3 const &"

CLASS = Class(
    "BoundingBox", "morvex::BoundingBox", ["morvex/BoundingBox.h"],
    bases=["morvex::Box *"],
    constructor=Overloaded("BoundingBox", [
        Variant(B + "BoundingBox()"),
        Variant(B + "BoundingBox(" + V3 + "," + V3 + ")"),
        Variant(B + "BoundingBox(" + V3 + ",float)"),
        Variant(B + "BoundingBox(morvex::BoundingBox const &)"),
        Variant(B + "BoundingBox(morvex::Box const &)"),
    ]))
