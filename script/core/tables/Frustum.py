from bindgen import Attribute, Class, Method, Overloaded, Variant

F = "morvex::Frustum::"

CLASS = Class(
    "Frustum", "morvex::Frustum", ["morvex/Frustum.h", "morvex/BoundingBox.h", "morvex/BoundingSphere.h"],
    constructor=Overloaded("Frustum", [
        Variant(F + "Frustum()"),
        Variant(F + "Frustum(morvex::Frustum const &)"),
    ]),
    methods=[
        Method("Init", "void " + F + "Init()"),
        Method("ExtractPlanes", "void " + F + "ExtractPlanes(morvex::Matrix4 const &,morvex::Matrix4 const &)"),
        Method("SphereTest", "int " + F + "SphereTest(morvex::Sphere const &) const"),
        Method("BoxTest", "int " + F + "BoxTest(morvex::Box const &) const"),
        Method("PointTest", "bool " + F + "PointTest(morvex::Vector3 const &) const"),
        Method("GetPlane", "morvex::Plane & " + F + "GetPlane(int)", field="m_Planes"),
        Method("SetDrawFrustum", "void " + F + "SetDrawFrustum(bool)"),
        Method("GetDrawFrustum", "bool " + F + "GetDrawFrustum() const"),
    ],
    attributes=[
        Attribute("m_Planes", "morvex::Plane [6]", get="view", set="array"),
        Attribute("drawFrustum_", "bool", get="value", set="store"),
        Attribute("frustumPoints_", "morvex::Vector3 [9]", get="view", set="array"),
    ])
