from bindgen import Class, Method, Overloaded, Variant
from BindingTypes import FUNCTION_BOOL as FB, FUNCTION_VOID as FV, ITEM_SET

B = "morvex::BranchSceneItem::"

CLASS = Class(
    "BranchSceneItem", "morvex::BranchSceneItem", ["morvex/BranchSceneItem.h"],
    bases=["morvex::SceneItem *"],
    constructor="morvex::BranchSceneItem::BranchSceneItem(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        Method("Swap", "void " + B + "Swap(int,int)"),
        Overloaded("Accept", [
            Variant("bool " + B + "Accept(" + FB + ")"),
            Variant("bool " + B + "Accept(" + ",".join([FB, FB, FB, ITEM_SET]) + ")"),
            Variant("bool " + B + "Accept(" + ",".join([FB, FB, FB]) + ")",
                    call="{self}->Accept({0}, {1}, {2}, std::unordered_set<morvex::SceneItem*>())"),
            Variant("void " + B + "Accept(" + FV + "," + FV + ")"),
        ]),
        Method("AcceptSkipCurrent", "bool " + B + "AcceptSkipCurrent(" + FB + ")"),
        Method("AcceptSkipCurrentVisitEmbeddedItems", "bool " + B + "AcceptSkipCurrentVisitEmbeddedItems(" + FB + ")"),
        Method("AcceptVisitEmbeddedItems", "bool " + B + "AcceptVisitEmbeddedItems(" + FB + ")"),
        Method("GetIsBranch", "bool " + B + "GetIsBranch() const"),
        Method("HasChildren", "bool " + B + "HasChildren() const"),
        Overloaded("InsertChildAtIndex", [
            Variant("void " + B + "InsertChildAtIndex(morvex::SceneItem &,int)"),
            Variant("void " + B + "InsertChildAtIndex(morvex::SceneItem &)", call="{self}->InsertChildAtIndex({0}, -1)"),
        ]),
        Overloaded("RemoveChild", [
            Variant("morvex::SceneItem * " + B + "RemoveChild(morvex::SceneItem &,bool)"),
            Variant("morvex::SceneItem * " + B + "RemoveChild(morvex::SceneItem &)", call="{self}->RemoveChild({0}, true)"),
        ]),
        Method("GetChildAtIndex", "morvex::SceneItem * " + B + "GetChildAtIndex(int) const"),
        Method("GetChildCount", "int " + B + "GetChildCount() const"),
        Method("GetNext", "morvex::SceneItem * " + B + "GetNext()"),
        Method("SetVisitChildren", "void " + B + "SetVisitChildren(bool)"),
        Method("GetVisitChildren", "bool " + B + "GetVisitChildren() const"),
        Method("Contains", "bool " + B + "Contains(morvex::SceneItem &) const"),
        Method("Clone", "morvex::SceneItem * " + B + "Clone() const"),
        Method("OnAboutToMove", "void " + B + "OnAboutToMove()"),
        Method("OnMoved", "void " + B + "OnMoved()"),
        Method("OnChanged", "void " + B + "OnChanged()"),
        Method("Serialize", "void " + B + "Serialize(morvex::Archive &)"),
        Method("RenderPost", "void " + B + "RenderPost(double,morvex::IRenderer &)"),
        Method("ExtendPropertyMap", "void " + B + "ExtendPropertyMap()"),
        Method("ExtendSignalMap", "void " + B + "ExtendSignalMap()"),
        Method("ExtendSlotMap", "void " + B + "ExtendSlotMap()"),
    ])
