from bindgen import Class, EnumConstants, Method
from PropertyTypes import MOUSE_BUTTONS

CLASS = Class(
    "Mouse", "morvex::Mouse", ["morvex/Mouse.h"],
    lifetime="none",
    methods=[
        Method("GetPosition", "morvex::Mouse::Point const & morvex::Mouse::GetPosition()"),
        Method("GetSensitivity", "float morvex::Mouse::GetSensitivity() const"),
    ],
    statics=[Method("GetInstance", "morvex::Mouse & morvex::Mouse::GetInstance()", static=True)],
    constants=EnumConstants("", "morvex::Mouse", MOUSE_BUTTONS))
