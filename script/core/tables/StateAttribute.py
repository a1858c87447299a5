from bindgen import Class, EnumConstants, Method

S = "morvex::StateAttribute::"
TYPES = ["UNDEFINED", "DEPTH_TEST", "LIGHTING", "TEXTURE_2D", "BLENDING", "CULLING", "SELECTION",
         "POLYGON_OFFSET_FILL", "POLYGON_OFFSET_LINE", "POLYGON_OFFSET_POINT"]
VALUES = ["ENABLED", "DISABLED", "UNDEFINED"]

CLASS = Class(
    "StateAttribute", "morvex::StateAttribute", ["morvex/StateAttribute.h"],
    bases=["morvex::SceneItem *"],
    constructor="morvex::StateAttribute::StateAttribute(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("GetStateType", "morvex::StateAttribute::StateType " + S + "GetStateType() const"),
        Method("SetStateType", "void " + S + "SetStateType(morvex::StateAttribute::StateType const)"),
        Method("GetStateValue", "morvex::StateAttribute::StateValue " + S + "GetStateValue() const"),
        Method("SetStateValue", "void " + S + "SetStateValue(morvex::StateAttribute::StateValue const)"),
        Method("ExtendPropertyMap", "void " + S + "ExtendPropertyMap()"),
        Method("Render", "void " + S + "Render(double,morvex::IRenderer &)"),
    ],
    constants=EnumConstants("StateType_", "morvex::StateAttribute::StateType", TYPES) +
    EnumConstants("StateValue_", "morvex::StateAttribute::StateValue", VALUES))
