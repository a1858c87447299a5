from bindgen import Attribute, Class, Method

C = "morvex::Camera::"
V3 = "morvex::Vector3 const &"
R = "double,morvex::IRenderer &"


def flag(name):
    return [Method("Set" + name, "void %sSet%s(bool)" % (C, name)),
            Method("Get" + name, "bool %sGet%s() const" % (C, name))]


def number(name):
    return [Method("Set" + name, "void %sSet%s(float)" % (C, name)),
            Method("Get" + name, "float %sGet%s() const" % (C, name))]


def value(name, spelling):
    return [Method("Set" + name, "void %sSet%s(%s const &)" % (C, name, spelling)),
            Method("Get" + name, "%s const & %sGet%s() const" % (spelling, C, name))]


CLASS = Class(
    "Camera", "morvex::Camera", ["morvex/Camera.h", "morvex/Archive.h"],
    bases=["morvex::BranchSceneItem *", "morvex::IWindowListener *"],
    constructor=C + "Camera(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("SetHasChanged", "void " + C + "SetHasChanged(bool)"),
    ] + flag("Active") + [
        Method("Activate", "void " + C + "Activate()"),
        Method("Deactivate", "void " + C + "Deactivate()"),
    ] + flag("CaptureInput") + value("Position", "morvex::Vector3") + value("LookAt", "morvex::Vector3") +
    value("Up", "morvex::Vector3") + value("LocalMatrix", "morvex::Matrix4") + [
        Method("GetFrustum", "morvex::Frustum & " + C + "GetFrustum()"),
        Method("GetShowFrustum", "bool " + C + "GetShowFrustum() const"),
        Method("SetShowFrustum", "void " + C + "SetShowFrustum(bool)"),
    ] + number("NearClipPlane") + number("FarClipPlane") + number("FieldOfView") + flag("PickingEnabled") + [
        Method("SetPickingType", "void " + C + "SetPickingType(morvex::Picker::Type)"),
        Method("GetPickingType", "morvex::Picker::Type " + C + "GetPickingType() const"),
    ] + flag("DebugPicking") + [
        Method("GetIsWindowListener", "bool " + C + "GetIsWindowListener() const"),
        Method("OnSize", "void " + C + "OnSize(int,int)"),
        Method("OnActiveStateChanged", "void " + C + "OnActiveStateChanged(bool)"),
        Method("Render", "void " + C + "Render(" + R + ")"),
        Method("RenderPost", "void " + C + "RenderPost(" + R + ")"),
        Method("ResetRendererState", "void " + C + "ResetRendererState(morvex::IRenderer &)"),
        Method("OnSignalConnectedToSlot", "void " + C + "OnSignalConnectedToSlot(morvex::AbstractSignal const &)"),
        Method("GetIsCamera", "bool " + C + "GetIsCamera() const"),
        Method("ExtendPropertyMap", "void " + C + "ExtendPropertyMap()"),
        Method("ExtendSignalMap", "void " + C + "ExtendSignalMap()"),
        Method("ExtendSlotMap", "void " + C + "ExtendSlotMap()"),
    ],
    attributes=[
        Attribute("activated_", "morvex::VoidSignalForSceneItem *", get="view", set="assign"),
        Attribute("positionChanged_", "morvex::Vector3SignalForSceneItem *", get="view", set="assign"),
        Attribute("viewDirectionChanged_", "morvex::Vector3SignalForSceneItem *", get="view", set="assign"),
    ])
