from bindgen import Attribute, Class, EnumConstants, Method, Overloaded, Variant

L = "morvex::Light::"
V3 = "morvex::Vector3 const &"
V4 = "morvex::Vector4 const &"


def pair(name, value, get_first=True):
    get = Method("Get" + name, "%s %sGet%s() const" % (value, L, name))
    put = Method("Set" + name, "void %sSet%s(%s)" % (L, name, value))
    return [get, put] if get_first else [put, get]


CLASS = Class(
    "Light", "morvex::Light", ["morvex/Light.h", "morvex/Signal.h"],
    # The core's bases (a pickable item with a visual metaphor) are not bound:
    # scripts reach the item members through the SceneItem they cast from.
    constructor="morvex::Light::Light(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("GetLightType", "morvex::Light::LightType " + L + "GetLightType() const"),
        Method("SetLightType", "void " + L + "SetLightType(morvex::Light::LightType const)"),
        Method("GetLightId", "int " + L + "GetLightId() const"),
        Method("SetLightId", "void " + L + "SetLightId(int const)"),
        Method("GetOn", "bool " + L + "GetOn() const"),
        Method("SetOn", "void " + L + "SetOn(bool const)"),
        Method("ToggleOnOff", "void " + L + "ToggleOnOff()"),
    ] + pair("Position", V3, False) + pair("SpotlightDirection", V3, False) + pair("Ambient", V4) +
    pair("Diffuse", V4) + pair("Specular", V4) + pair("Attenuation", V3) + [
        Method("GetSpotlightCutOffAngle", "float " + L + "GetSpotlightCutOffAngle() const"),
        Method("SetSpotlightCutOffAngle", "void " + L + "SetSpotlightCutOffAngle(float const)"),
        Method("GetSpotlightExponent", "float " + L + "GetSpotlightExponent() const"),
        Method("SetSpotlightExponent", "void " + L + "SetSpotlightExponent(float const)"),
        Overloaded("SeperateSpecularColour", [
            Variant("bool " + L + "SeperateSpecularColour() const"),
            Variant("void " + L + "SeperateSpecularColour(bool const)"),
        ]),
        Method("OnSignalConnectedToSlot", "void " + L + "OnSignalConnectedToSlot(morvex::AbstractSignal const &)"),
        Method("RenderPickable", "void " + L + "RenderPickable(double,morvex::IRenderer &,bool)"),
        Method("GetApplyMaterial", "bool " + L + "GetApplyMaterial() const"),
        Method("ExtendPropertyMap", "void " + L + "ExtendPropertyMap()"),
        Method("ExtendSignalMap", "void " + L + "ExtendSignalMap()"),
        Method("ExtendSlotMap", "void " + L + "ExtendSlotMap()"),
    ],
    attributes=[
        Attribute("positionChanged_", "morvex::Vector3SignalForSceneItem *", get="view", set="assign"),
    ],
    constants=EnumConstants("", "morvex::Light", ["Directional", "Positional", "Spotlight"]))
