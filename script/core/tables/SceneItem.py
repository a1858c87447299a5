"""The scene item: identity, the tree of items, traversal, embedded items,
rendering, reference counts, and its properties, signals and slots by name,
index or list."""

from bindgen import Attribute, Class, Method, Overloaded, Variant
from BindingTypes import FUNCTION_BOOL as FB, FUNCTION_VOID as FV, ITEM_SET

S = "morvex::SceneItem::"
STR = "std::tstring const &"
TYPE = "morvex::AbstractProperty::Type"


def m(lua, ret, params="", const=False, **kw):
    return Method(lua, "%s %s%s(%s)%s" % (ret, S, lua, params, " const" if const else ""), **kw)


def by_name(lua, result):
    """A lookup by name, and by name and type code; a name alone passes
    the type code UNDEFINED."""
    return Overloaded(lua, [
        Variant("%s %s%s(%s,%s)" % (result, S, lua, STR, TYPE)),
        Variant("%s %s%s(%s)" % (result, S, lua, STR), call="{self}->%s({0}, morvex::AbstractProperty::UNDEFINED)" % lua),
    ])


# The value forms of the typed property accessors, in the order of the
# messages: the get form's out-value, the set form's value.
VALUE_FORMS = [
    ("bool &", "bool"), ("int &", "int"), ("float &", "float"),
    ("morvex::Matrix4 &", "morvex::Matrix4 const &"), ("morvex::Quaternion &", "morvex::Quaternion const &"),
    ("morvex::Transform &", "morvex::Transform const &"), ("morvex::Vector2 &", "morvex::Vector2 const &"),
    ("morvex::Vector3 &", "morvex::Vector3 const &"), ("morvex::Vector4 &", "morvex::Vector4 const &"),
    ("std::tstring &", STR), ("morvex::SceneItem **", "morvex::SceneItem *"), ("morvex::Mesh **", "morvex::Mesh *"),
    ("morvex::PickableSceneItem **", "morvex::PickableSceneItem *"),
]


def value_forms(lua, index, tried):
    return Overloaded(lua, [Variant("bool %s%s(char const *,%s)" % (S, lua, form[index])) for form in VALUE_FORMS],
                      tried={3: tried})


EQUALITY = Method("__eq", "bool morvex::SceneItem::operator ==(morvex::SceneItem const &) const",
                  call="(*{self} == {0})")
RENDERER = "double,morvex::IRenderer &"
# A list pointer stored from another item is reset when that item dies.
LIST_STORE = "{self}->%s = {value}; {self}->ListPointersChanged();"

CLASS = Class(
    "SceneItem", "morvex::SceneItem", ["morvex/SceneItem.h", "morvex/Archive.h"],
    bases=["morvex::RCObject *"],
    # Borrowed items are never released; only an item that Lua was given a
    # counted reference of (a factory's new item) is.
    lifetime="release",
    methods=[
        m("GetType", "morvex::SceneItemType", const=True),
        m("GetTypeName", "std::string", const=True),
        m("GetCLSID", "std::string", const=True),
        m("GetId", "int", const=True),
        m("SetInstanceName", "void", STR),
        m("GetInstanceName", "std::tstring const &", const=True),
        m("GetFrameworkVersion", "int", const=True),
        m("GetCurrentFrameworkVersion", "int", const=True),
        m("GetVersion", "int", const=True),
        m("GetCurrentVersion", "int", const=True),
        m("Clone", "morvex::SceneItem *", const=True),
        m("Render2Pre", "void", RENDERER),
        m("Render2Post", "void", RENDERER),
        m("RenderEnqueue", "void", RENDERER),
        m("Render", "void", RENDERER),
        m("RenderPost", "void", RENDERER),
        m("ResetRendererState", "void", "morvex::IRenderer &"),
        m("GetBoundedObject", "morvex::BoundedObject *"),
        m("GetBoundedObjectInWorld", "morvex::BoundedObject *"),
        m("SetHasChanged", "void", "bool"),
        m("GetHasChanged", "bool", const=True),
        Overloaded("Accept", [
            Variant("bool " + S + "Accept(" + FB + ")"),
            Variant("bool " + S + "Accept(" + ",".join([FB, FB, FB, ITEM_SET]) + ")"),
            Variant("bool " + S + "Accept(" + ",".join([FB, FB, FB]) + ")",
                    call="{self}->Accept({0}, {1}, {2}, std::unordered_set<morvex::SceneItem*>())"),
            Variant("void " + S + "Accept(" + FV + "," + FV + ")"),
        ]),
        m("AcceptBackwards", "bool", FB + ",bool"),
        m("AcceptVisitEmbeddedItems", "bool", FB),
        m("SetParent", "void", "morvex::BranchSceneItem *"),
        m("GetParent", "morvex::BranchSceneItem *", const=True),
        m("GetRoot", "morvex::SceneItem *", const=True),
        m("GetDepth", "int", const=True),
        m("GetIndex", "int", const=True),
        m("GetPrevious", "morvex::SceneItem *", const=True),
        m("GetNext", "morvex::SceneItem *"),
        Overloaded("Find", [
            Variant("void " + S + "Find(morvex::SceneItemType," + STR + ",morvex::SceneItems &)"),
            Variant("morvex::SceneItem * " + S + "Find(" + STR + ",bool)"),
            Variant("morvex::SceneItem * " + S + "Find(" + STR + ")", call="{self}->Find({0}, true)"),
            Variant("void " + S + "Find(" + STR + ",morvex::SceneItems &,bool)"),
            Variant("void " + S + "Find(" + STR + ",morvex::SceneItems &)", call="{self}->Find({0}, {1}, true)"),
            Variant("morvex::SceneItem * " + S + "Find(int)"),
        ], tried={2: [6, 3], 3: [5, 2], 4: [1, 4]}),
        m("Contains", "bool", "morvex::SceneItem &", const=True),
        m("Release", "void", spends=1),
        m("ReleaseLater", "void", spends=1),
        m("SetDestroyWhenReleased", "void", "bool"),
        m("GetDestroyWhenReleased", "bool", const=True),
        m("OnAddedTo", "void", "morvex::SceneItem &"),
        m("OnRemovedFrom", "void", "morvex::SceneItem &"),
        m("OnAboutToMove", "void"),
        m("OnMoved", "void"),
        m("HasChildren", "bool", const=True),
        Overloaded("InsertChildAtIndex", [
            Variant("void " + S + "InsertChildAtIndex(morvex::SceneItem &,int)"),
            Variant("void " + S + "InsertChildAtIndex(morvex::SceneItem &)", call="{self}->InsertChildAtIndex({0}, -1)"),
        ]),
        Overloaded("RemoveChild", [
            Variant("morvex::SceneItem * " + S + "RemoveChild(morvex::SceneItem &,bool)"),
            Variant("morvex::SceneItem * " + S + "RemoveChild(morvex::SceneItem &)", call="{self}->RemoveChild({0}, true)"),
        ]),
        Overloaded("Remove", [
            Variant("void " + S + "Remove(" + STR + ",bool,bool)"),
            Variant("void " + S + "Remove(" + STR + ",bool)", call="{self}->Remove({0}, {1}, false)"),
            Variant("void " + S + "Remove(" + STR + ")", call="{self}->Remove({0}, true, false)"),
        ]),
        m("GetChildAtIndex", "morvex::SceneItem *", "int", const=True),
        m("GetChildCount", "int", const=True),
        m("SetVisitChildren", "void", "bool"),
        m("GetVisitChildren", "bool", const=True),
        m("GetIsBranch", "bool", const=True),
        m("GetIsSceneManager", "bool", const=True),
        m("GetIsMouseListener", "bool", const=True),
        m("GetIsWindowListener", "bool", const=True),
        m("GetIsKeyboardListener", "bool", const=True),
        m("GetIsCamera", "bool", const=True),
        m("GetIsCameraObserver", "bool", const=True),
        m("GetIsPickableSceneItem", "bool", const=True),
        m("OnSignalConnectedToSlot", "void", "morvex::AbstractSignal const &"),
        m("OnSignalDisconnectedFromSlot", "void", "morvex::AbstractSignal const &"),
        Overloaded("BlockSignals", [
            Variant("void " + S + "BlockSignals(bool)"),
            Variant("bool " + S + "BlockSignals() const"),
        ]),
        EQUALITY,
        m("RemoveComponent", "void", "morvex::AbstractComponent &"),
        m("GetComponents", "morvex::Components &"),
        m("GetIsSerializing", "bool", const=True),
        m("AddEmbeddedItem", "void", "morvex::SceneItem &"),
        m("RemoveEmbeddedItem", "void", "morvex::SceneItem &"),
        m("HasEmbeddedItems", "bool", const=True),
        m("GetEmbeddedItemCount", "int", const=True),
        m("GetEmbeddedItemAtIndex", "morvex::SceneItem *", "int", const=True),
        m("RendersEmbeddedItems", "bool", const=True),
        m("SetShouldRenderEmbeddedItems", "void", "bool"),
        m("GetShouldRenderEmbeddedItems", "bool", const=True),
        m("SetShouldSerializeEmbeddedItems", "void", "bool"),
        m("GetShouldSerializeEmbeddedItems", "bool", const=True),
        m("HasSceneManageableEmbeddedItems", "bool", const=True),
        m("SetEmbeddedParent", "void", "morvex::SceneItem *"),
        m("GetEmbeddedParent", "morvex::SceneItem *", const=True),
        m("GetIsEmbeddedItem", "bool", const=True),
        m("SetIsStockObject", "void", "bool"),
        m("GetIsStockObject", "bool", const=True),
        m("GetStockObjectId", "unsigned short", const=True),
        by_name("GetPropertyByName", "morvex::AbstractProperty *"),
        value_forms("GetPropertyValueByName", 0, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 12, 11]),
        value_forms("SetPropertyValueByName", 1, [4, 5, 6, 7, 8, 9, 13, 12, 11, 1, 3, 2, 10]),
        m("ExtendPropertyMap", "void"),
        m("GetCountOfProperties", "int"),
        m("GetPropertyAtIndex", "morvex::AbstractProperty *", "int"),
        m("GetProperties", "morvex::PROPERTIES &"),
        by_name("GetSignalByName", "morvex::AbstractSignal *"),
        m("ExtendSignalMap", "void"),
        m("GetSignalCount", "int"),
        m("GetSignalAtIndex", "morvex::AbstractSignal *", "int"),
        m("GetSignals", "morvex::Signals &"),
        by_name("GetSlotByName", "morvex::AbstractSlot *"),
        m("GetSlotsByType", "void", TYPE + ",morvex::Slots &"),
        m("InvokeVoidSlot", "void", "char const *"),
        m("InvokeIntSlot", "void", "char const *,int"),
        m("InvokeFloatSlot", "void", "char const *,float"),
        m("InvokeDoubleSlot", "void", "char const *,double"),
        m("InvokeVector2Slot", "void", "char const *,morvex::Vector2 const &"),
        m("InvokeVector3Slot", "void", "char const *,morvex::Vector3 const &"),
        m("InvokeVector4Slot", "void", "char const *,morvex::Vector4 const &"),
        m("ExtendSlotMap", "void"),
        m("GetSlotCount", "int"),
        m("GetSlotAtIndex", "morvex::AbstractSlot *", "int"),
        m("GetSlots", "morvex::Slots &"),
    ],
    attributes=[
        Attribute("properties_", "morvex::PROPERTIES *", get="value", set="disown", assign=LIST_STORE % "properties_"),
        Attribute("onAboutToBeDestroyed_", "morvex::SceneItemSignalForSceneItem *", get="view", set="assign"),
        Attribute("onEmbeddedItemAdded_", "morvex::SceneItemSignalForSceneItem *", get="view", set="assign"),
        Attribute("onEmbeddedItemRemoved_", "morvex::SceneItemSignalForSceneItem *", get="view", set="assign"),
        Attribute("signals_", "morvex::Signals *", get="value", set="disown", assign=LIST_STORE % "signals_"),
        Attribute("slots_", "morvex::Slots *", get="value", set="disown", assign=LIST_STORE % "slots_"),
    ],
    metamethods=[EQUALITY],
    statics=[Method("Unserialize", "morvex::SceneItem * " + S + "Unserialize(morvex::Archive &)", static=True)])
