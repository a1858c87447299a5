from bindgen import Attribute, Class, EnumConstants, Method

S = "morvex::Script::"

CLASS = Class(
    "Script", "morvex::Script", ["morvex/Script.h"],
    bases=["morvex::SceneItem *"],
    constructor=S + "Script(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("GetScript", "std::tstring const & " + S + "GetScript() const"),
        Method("SetScript", "void " + S + "SetScript(std::tstring const &)"),
        Method("SetScriptFromFile", "void " + S + "SetScriptFromFile(std::tstring const &)"),
        Method("SetRunMode", "void " + S + "SetRunMode(morvex::Script::RunMode)"),
        Method("GetRunMode", "morvex::Script::RunMode " + S + "GetRunMode() const"),
        Method("Execute", "void " + S + "Execute()"),
        Method("Render", "void " + S + "Render(double,morvex::IRenderer &)"),
        Method("ResetRendererState", "void " + S + "ResetRendererState(morvex::IRenderer &)"),
        Method("ExtendPropertyMap", "void " + S + "ExtendPropertyMap()"),
        Method("ExtendSlotMap", "void " + S + "ExtendSlotMap()"),
        Method("ExtendSignalMap", "void " + S + "ExtendSignalMap()"),
    ],
    attributes=[
        Attribute("onExecuted_", "morvex::VoidSignalForSceneItem *", get="view", set="assign"),
    ],
    constants=EnumConstants("", "morvex::Script", ["RunOnce", "RunAlways", "Manual"]))
