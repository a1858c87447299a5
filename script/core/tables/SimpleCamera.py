from bindgen import Class, EnumConstants, Method

S = "morvex::SimpleCamera::"
BUTTON = "morvex::Mouse::ButtonEnum const"
KEY = "morvex::Keyboard::Key const"
MODES = ["Pan", "Rotate"]

CLASS = Class(
    "SimpleCamera", "morvex::SimpleCamera", ["morvex/SimpleCamera.h"],
    # Keyboard before mouse, as the core derives it.
    bases=["morvex::Camera *", "morvex::IKeyboardListener *", "morvex::IMouseListener *"],
    constructor=S + "SimpleCamera(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("SetMode", "void " + S + "SetMode(morvex::SimpleCamera::Mode)"),
        Method("GetMode", "morvex::SimpleCamera::Mode " + S + "GetMode() const"),
        Method("ActivatePanMode", "void " + S + "ActivatePanMode()"),
        Method("ActivateRotateMode", "void " + S + "ActivateRotateMode()"),
        Method("GetIsKeyboardListener", "bool " + S + "GetIsKeyboardListener() const"),
        Method("OnKeyDown", "void %sOnKeyDown(%s)" % (S, KEY)),
        Method("OnKeyUp", "void %sOnKeyUp(%s)" % (S, KEY)),
        Method("GetIsMouseListener", "bool " + S + "GetIsMouseListener() const"),
        Method("OnMouseMove", "void %sOnMouseMove(%s,int const,int const)" % (S, BUTTON)),
        Method("OnMouseButtonUp", "void %sOnMouseButtonUp(%s)" % (S, BUTTON)),
        Method("OnMouseButtonDown", "void %sOnMouseButtonDown(%s)" % (S, BUTTON)),
        Method("OnMouseWheel", "void " + S + "OnMouseWheel(int)"),
        Method("OnActiveStateChanged", "void " + S + "OnActiveStateChanged(bool)"),
        Method("ExtendPropertyMap", "void " + S + "ExtendPropertyMap()"),
        Method("ExtendSlotMap", "void " + S + "ExtendSlotMap()"),
    ],
    constants=EnumConstants("", "morvex::SimpleCamera", MODES))
