from bindgen import Class, Method

H = "morvex::Vector4Helper::"

CLASS = Class(
    "Vector4Helper", "morvex::Vector4Helper", ["morvex/Vector4Helper.h"],
    constructor="morvex::Vector4Helper::Vector4Helper()",
    methods=[
        Method("Init", "void " + H + "Init(float,float,float,float)"),
        Method("ToVector4", "morvex::Vector4 const & " + H + "ToVector4() const"),
        Method("GetX", "float " + H + "GetX() const"),
        Method("GetY", "float " + H + "GetY() const"),
        Method("GetZ", "float " + H + "GetZ() const"),
        Method("GetW", "float " + H + "GetW() const"),
    ])
