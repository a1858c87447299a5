from bindgen import Class, Overloaded, Variant

S = "morvex::BoundingSphere::"

CLASS = Class(
    "BoundingSphere", "morvex::BoundingSphere", ["morvex/BoundingSphere.h"],
    bases=["morvex::Sphere *"],
    constructor=Overloaded("BoundingSphere", [
        Variant(S + "BoundingSphere()"),
        Variant(S + "BoundingSphere(morvex::BoundingSphere const &)"),
        Variant(S + "BoundingSphere(morvex::Vector3 const &,float)"),
        Variant(S + "BoundingSphere(morvex::Sphere const &)"),
    ]))
