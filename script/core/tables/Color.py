from bindgen import Class, Method

C = "morvex::Color::"

CLASS = Class(
    "Color", "morvex::Color", ["morvex/Color.h"],
    bases=["morvex::SceneItem *"],
    constructor="morvex::Color::Color(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("GetColor", "morvex::Vector3 const & " + C + "GetColor() const"),
        Method("SetColor", "void " + C + "SetColor(morvex::Vector3 const &)"),
        Method("Render", "void " + C + "Render(double,morvex::IRenderer &)"),
        Method("ResetRendererState", "void " + C + "ResetRendererState(morvex::IRenderer &)"),
        Method("ExtendPropertyMap", "void " + C + "ExtendPropertyMap()"),
    ])
