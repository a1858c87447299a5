from bindgen import Class, Method

H = "morvex::Vector3Helper::"

CLASS = Class(
    "Vector3Helper", "morvex::Vector3Helper", ["morvex/Vector3Helper.h"],
    constructor="morvex::Vector3Helper::Vector3Helper()",
    methods=[
        Method("Init", "void " + H + "Init(float,float,float)"),
        Method("ToVector3", "morvex::Vector3 const & " + H + "ToVector3() const"),
        Method("GetX", "float " + H + "GetX() const"),
        Method("GetY", "float " + H + "GetY() const"),
        Method("GetZ", "float " + H + "GetZ() const"),
    ])
