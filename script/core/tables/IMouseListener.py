from bindgen import Class, Method

L = "morvex::IMouseListener::"

CLASS = Class(
    "IMouseListener", "morvex::IMouseListener", ["morvex/IMouseListener.h"],
    lifetime="none",
    methods=[
        Method("OnMouseMove", "void " + L + "OnMouseMove(morvex::Mouse::ButtonEnum const,int const,int const)"),
        Method("OnMouseButtonUp", "void " + L + "OnMouseButtonUp(morvex::Mouse::ButtonEnum const)"),
        Method("OnMouseButtonDown", "void " + L + "OnMouseButtonDown(morvex::Mouse::ButtonEnum const)"),
        Method("OnMouseWheel", "void " + L + "OnMouseWheel(int)"),
    ])
