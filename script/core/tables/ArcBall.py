from bindgen import Class, Method

A = "morvex::ArcBall::"
BUTTON = "morvex::Mouse::ButtonEnum const"
KEY = "morvex::Keyboard::Key const"
R = "double,morvex::IRenderer &"

CLASS = Class(
    "ArcBall", "morvex::ArcBall", ["morvex/ArcBall.h"],
    # A camera in the core, but registered with its listener interfaces only:
    # scripts reach its item members through the SceneItem they cast from.
    # Its Lua userdata still holds a counted reference, as every item's does.
    bases=["morvex::IMouseListener *", "morvex::IKeyboardListener *"],
    constructor=A + "ArcBall(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("SetStep", "void " + A + "SetStep(float)"),
        Method("GetStep", "float " + A + "GetStep() const"),
        Method("GetIsMouseListener", "bool " + A + "GetIsMouseListener() const"),
        Method("OnMouseMove", "void %sOnMouseMove(%s,int const,int const)" % (A, BUTTON)),
        Method("OnMouseButtonUp", "void %sOnMouseButtonUp(%s)" % (A, BUTTON)),
        Method("OnMouseButtonDown", "void %sOnMouseButtonDown(%s)" % (A, BUTTON)),
        Method("OnMouseWheel", "void " + A + "OnMouseWheel(int)"),
        Method("GetIsKeyboardListener", "bool " + A + "GetIsKeyboardListener() const"),
        Method("OnKeyDown", "void %sOnKeyDown(%s)" % (A, KEY)),
        Method("OnKeyUp", "void %sOnKeyUp(%s)" % (A, KEY)),
        Method("OnSize", "void " + A + "OnSize(int,int)"),
        Method("OnActiveStateChanged", "void " + A + "OnActiveStateChanged(bool)"),
        Method("UpdateViewpoint", "void " + A + "UpdateViewpoint(" + R + ")"),
        Method("RenderPost", "void " + A + "RenderPost(" + R + ")"),
        Method("ExtendPropertyMap", "void " + A + "ExtendPropertyMap()"),
        Method("ExtendSignalMap", "void " + A + "ExtendSignalMap()"),
    ])
