from bindgen import Class, Method

C = "morvex::Circle::"

CLASS = Class(
    "Circle", "morvex::Circle", ["morvex/Circle.h"],
    bases=["morvex::PrefabricatedMesh *"],
    constructor="morvex::Circle::Circle(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("Init", "void " + C + "Init(morvex::Vector3 const &,float,int)"),
        Method("SetCentre", "void " + C + "SetCentre(morvex::Vector3 const &)"),
        Method("GetCentre", "morvex::Vector3 const & " + C + "GetCentre() const"),
        Method("SetRadius", "void " + C + "SetRadius(float)"),
        Method("GetRadius", "float " + C + "GetRadius() const"),
        Method("SetSegments", "void " + C + "SetSegments(int)"),
        Method("GetSegments", "int " + C + "GetSegments() const"),
        Method("ExtendPropertyMap", "void " + C + "ExtendPropertyMap()"),
        Method("BuildMesh", "void " + C + "BuildMesh()"),
        Method("Serialize", "void " + C + "Serialize(morvex::Archive &)"),
    ])
