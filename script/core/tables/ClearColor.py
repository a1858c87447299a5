from bindgen import Class, Method

C = "morvex::ClearColor::"

CLASS = Class(
    "ClearColor", "morvex::ClearColor", ["morvex/ClearColor.h"],
    bases=["morvex::SceneItem *"],
    constructor="morvex::ClearColor::ClearColor(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("GetColor", "morvex::Vector4 const & " + C + "GetColor() const"),
        Method("SetColor", "void " + C + "SetColor(morvex::Vector4 const &)"),
        Method("Render", "void " + C + "Render(double,morvex::IRenderer &)"),
        Method("ResetRendererState", "void " + C + "ResetRendererState(morvex::IRenderer &)"),
        Method("ExtendPropertyMap", "void " + C + "ExtendPropertyMap()"),
    ])
