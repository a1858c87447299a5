"""The component holding an item's transform; its getters view the
component's own storage."""

from bindgen import Class, Method

T = "morvex::TransformComponent::"

CLASS = Class(
    "TransformComponent", "morvex::TransformComponent", ["morvex/TransformComponent.h"],
    bases=["morvex::AbstractComponent *"],
    constructor=T + "TransformComponent()",
    methods=[
        Method("SetTransform", "void " + T + "SetTransform(morvex::Transform const &)"),
        Method("SetTransformPosition", "void " + T + "SetTransformPosition(morvex::Vector3 const &)"),
        Method("SetTransformOrientation", "void " + T + "SetTransformOrientation(morvex::Quaternion const &)"),
        Method("SetTransformScale", "void " + T + "SetTransformScale(morvex::Vector3 const &)"),
        Method("GetTransformPosition", "morvex::Vector3 const & " + T + "GetTransformPosition() const"),
        Method("GetTransformOrientation", "morvex::Quaternion const & " + T + "GetTransformOrientation() const"),
        Method("GetTransformScale", "morvex::Vector3 const & " + T + "GetTransformScale() const"),
        Method("GetTransform", "morvex::Transform const & " + T + "GetTransform() const"),
        Method("ExtendPropertyMap", "void " + T + "ExtendPropertyMap()"),
    ])
