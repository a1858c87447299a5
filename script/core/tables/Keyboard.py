from bindgen import Class, EnumConstants, Method
from PropertyTypes import KEYS

K = "morvex::Keyboard::"

CLASS = Class(
    "Keyboard", "morvex::Keyboard", ["morvex/Keyboard.h"],
    lifetime="none",
    methods=[
        Method("OnKeyDown", "void " + K + "OnKeyDown(morvex::Keyboard::Key const)"),
        Method("OnKeyUp", "void " + K + "OnKeyUp(morvex::Keyboard::Key const)"),
        Method("IsKeyDown", "bool " + K + "IsKeyDown(morvex::Keyboard::Key const) const"),
    ],
    statics=[Method("GetInstance", "morvex::Keyboard & morvex::Keyboard::GetInstance()", static=True)],
    constants=EnumConstants("", "morvex::Keyboard", KEYS))
