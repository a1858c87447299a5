from bindgen import Class, Method

L = "morvex::IKeyboardListener::"

CLASS = Class(
    "IKeyboardListener", "morvex::IKeyboardListener", ["morvex/IKeyboardListener.h"],
    lifetime="none",
    methods=[
        Method("OnKeyDown", "void " + L + "OnKeyDown(morvex::Keyboard::Key const)"),
        Method("OnKeyUp", "void " + L + "OnKeyUp(morvex::Keyboard::Key const)"),
    ])
