from bindgen import Class, Method, Overloaded, Variant

O = "morvex::Octree::"
V3 = "morvex::Vector3 const &"

CLASS = Class(
    "Octree", "morvex::Octree", ["morvex/Octree.h", "morvex/SceneItem.h"],
    constructor=Overloaded("Octree", [
        Variant(O + "Octree()"),
        Variant(O + "Octree(" + V3 + ",float,int,morvex::Octree *)"),
        Variant(O + "Octree(" + V3 + ",float,int)"),
    ]),
    methods=[
        Method("Build", "void " + O + "Build(" + V3 + ",float,int)"),
        Method("GetCentre", "morvex::Vector3 const & " + O + "GetCentre() const"),
        Method("GetHalfWidth", "float " + O + "GetHalfWidth() const"),
        Method("GetStopDepth", "int " + O + "GetStopDepth() const"),
        Method("GetRadius", "float " + O + "GetRadius() const"),
        Overloaded("SetEnabled", [
            Variant("void " + O + "SetEnabled(bool,morvex::Octree *)"),
            Variant("void " + O + "SetEnabled(bool)", call="{self}->SetEnabled({0}, nullptr)"),
        ]),
        Method("InsertObject", "morvex::Octree * " + O + "InsertObject(morvex::SceneItem &)"),
        Overloaded("FindAndRemoveObject", [
            Variant("void " + O + "FindAndRemoveObject(morvex::SceneItem &,bool)"),
            Variant("void " + O + "FindAndRemoveObject(morvex::SceneItem &)",
                    call="{self}->FindAndRemoveObject({0}, true)"),
        ]),
        Method("ObjectMoved", "void " + O + "ObjectMoved(morvex::SceneItem &)"),
        Method("GetObjects", "morvex::Octree::Objects & " + O + "GetObjects()", field="objects_"),
        Method("GetChild", "morvex::Octree * " + O + "GetChild(int) const"),
        Method("Contains", "bool " + O + "Contains(morvex::SceneItem &) const"),
    ])
