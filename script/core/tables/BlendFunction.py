from bindgen import Class, EnumConstants, Method

B = "morvex::BlendFunction::"
FACTORS = ["Zero", "One", "DestinationColor", "SourceColor", "OneMinusDestinationColor", "OneMinusSourceColor",
           "SourceAlpha", "OneMinusSourceAlpha", "DestinationAlpha", "OneMinusDestinationAlpha",
           "SourceAlphaSaturate"]

CLASS = Class(
    "BlendFunction", "morvex::BlendFunction", ["morvex/BlendFunction.h"],
    bases=["morvex::SceneItem *"],
    constructor="morvex::BlendFunction::BlendFunction(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("SetSourceFactor", "void " + B + "SetSourceFactor(morvex::BlendFunction::Factor)"),
        Method("GetSourceFactor", "morvex::BlendFunction::Factor " + B + "GetSourceFactor() const"),
        Method("SetDestinationFactor", "void " + B + "SetDestinationFactor(morvex::BlendFunction::Factor)"),
        Method("GetDestinationFactor", "morvex::BlendFunction::Factor " + B + "GetDestinationFactor() const"),
        Method("Serialize", "void " + B + "Serialize(morvex::Archive &)"),
        Method("Render", "void " + B + "Render(double,morvex::IRenderer &)"),
        Method("ResetRendererState", "void " + B + "ResetRendererState(morvex::IRenderer &)"),
        Method("ExtendPropertyMap", "void " + B + "ExtendPropertyMap()"),
    ],
    constants=EnumConstants("", "morvex::BlendFunction", FACTORS))
