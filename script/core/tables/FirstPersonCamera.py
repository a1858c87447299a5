from bindgen import Class, Method

F = "morvex::FirstPersonCamera::"
BUTTON = "morvex::Mouse::ButtonEnum const"
KEY = "morvex::Keyboard::Key const"

CLASS = Class(
    "FirstPersonCamera", "morvex::FirstPersonCamera", ["morvex/FirstPersonCamera.h", "morvex/Archive.h"],
    bases=["morvex::Camera *", "morvex::IMouseListener *", "morvex::IKeyboardListener *"],
    constructor=F + "FirstPersonCamera(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("SetSpeed", "void " + F + "SetSpeed(float)"),
        Method("GetSpeed", "float " + F + "GetSpeed() const"),
        Method("SetPixelsPerRadianOfRotation", "void " + F + "SetPixelsPerRadianOfRotation(float)"),
        Method("GetPixelsPerRadianOfRotation", "float " + F + "GetPixelsPerRadianOfRotation() const"),
        Method("GetIsMouseListener", "bool " + F + "GetIsMouseListener() const"),
        Method("OnMouseMove", "void %sOnMouseMove(%s,int const,int const)" % (F, BUTTON)),
        Method("OnMouseButtonUp", "void %sOnMouseButtonUp(%s)" % (F, BUTTON)),
        Method("OnMouseButtonDown", "void %sOnMouseButtonDown(%s)" % (F, BUTTON)),
        Method("OnMouseWheel", "void " + F + "OnMouseWheel(int)"),
        Method("GetIsKeyboardListener", "bool " + F + "GetIsKeyboardListener() const"),
        Method("OnKeyDown", "void %sOnKeyDown(%s)" % (F, KEY)),
        Method("OnKeyUp", "void %sOnKeyUp(%s)" % (F, KEY)),
        Method("OnActiveStateChanged", "void " + F + "OnActiveStateChanged(bool)"),
        Method("Serialize", "void " + F + "Serialize(morvex::Archive &)"),
        Method("RenderPost", "void " + F + "RenderPost(double,morvex::IRenderer &)"),
        Method("ExtendPropertyMap", "void " + F + "ExtendPropertyMap()"),
    ])
