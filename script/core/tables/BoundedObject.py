from bindgen import Class, Method, Overloaded, Variant

B = "morvex::BoundedObject::"
V3 = "morvex::Vector3 const &"

# The sum is the left operand, grown to enclose the right one: a view of it.
ADD = Method("__add", "morvex::BoundedObject & " + B + "operator +(morvex::BoundedObject const &)")

CLASS = Class(
    "BoundedObject", "morvex::BoundedObject", ["morvex/BoundedObject.h", "morvex/Archive.h"],
    constructor=Overloaded("BoundedObject", [
        Variant(B + "BoundedObject()"),
        Variant(B + "BoundedObject(morvex::BoundedObject const &)"),
    ]),
    methods=[
        Overloaded("SetBoundingBox", [
            Variant("void " + B + "SetBoundingBox(morvex::BoundingBox const &)"),
            Variant("void " + B + "SetBoundingBox(" + V3 + "," + V3 + ")"),
            Variant("void " + B + "SetBoundingBox(float,float,float)"),
        ]),
        Method("GetBoundingBox", "morvex::BoundingBox const & " + B + "GetBoundingBox() const"),
        Overloaded("SetBoundingSphere", [
            Variant("void " + B + "SetBoundingSphere(morvex::BoundingSphere const &)"),
            Variant("void " + B + "SetBoundingSphere(" + V3 + ",float)"),
        ]),
        Method("GetBoundingSphere", "morvex::BoundingSphere const & " + B + "GetBoundingSphere() const"),
        Method("Serialize", "void " + B + "Serialize(morvex::Archive &)"),
        ADD,
    ],
    metamethods=[ADD])
