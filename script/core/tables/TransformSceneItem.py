from bindgen import Attribute, Class, Method

T = "morvex::TransformSceneItem::"

CLASS = Class(
    "TransformSceneItem", "morvex::TransformSceneItem", ["morvex/TransformSceneItem.h"],
    bases=["morvex::BranchSceneItem *"],
    constructor="morvex::TransformSceneItem::TransformSceneItem(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("SetTransform", "void " + T + "SetTransform(morvex::Transform const &)"),
        Method("GetTransform", "morvex::Transform const & " + T + "GetTransform() const"),
        Method("Render", "void " + T + "Render(double,morvex::IRenderer &)"),
        Method("RenderPost", "void " + T + "RenderPost(double,morvex::IRenderer &)"),
        Method("ExtendPropertyMap", "void " + T + "ExtendPropertyMap()"),
        Method("ExtendSignalMap", "void " + T + "ExtendSignalMap()"),
    ],
    attributes=[
        Attribute("transformChanged_", "morvex::VoidSignalForSceneItem *", get="view", set="assign"),
    ])
