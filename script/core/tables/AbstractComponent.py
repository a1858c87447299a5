"""The base of the entity components of scene items: their properties and
slots by name, index or list, versions, factory, cloning into another item,
and a component read from a saved record."""

from bindgen import Attribute, Class, Method, Overloaded, Variant
from SceneItem import VALUE_FORMS

C = "morvex::AbstractComponent::"
STR = "std::tstring const &"
TYPE = "morvex::AbstractProperty::Type"


def m(lua, ret, params="", const=False, **kw):
    return Method(lua, "%s %s%s(%s)%s" % (ret, C, lua, params, " const" if const else ""), **kw)


def by_name(lua, result):
    """A lookup by name, and by name and type code; a name alone passes
    the type code UNDEFINED."""
    return Overloaded(lua, [
        Variant("%s %s%s(%s,%s)" % (result, C, lua, STR, TYPE)),
        Variant("%s %s%s(%s)" % (result, C, lua, STR),
                call="{self}->%s({0}, morvex::AbstractProperty::UNDEFINED)" % lua),
    ])


def value_forms(lua, index, tried):
    return Overloaded(lua, [Variant("bool %s%s(char const *,%s)" % (C, lua, form[index])) for form in VALUE_FORMS],
                      tried={3: tried})


UNSERIALIZE = Method("Unserialize",
                     "morvex::AbstractComponent * " + C + "Unserialize(morvex::SceneItem &,morvex::Archive &)",
                     static=True)

CLASS = Class(
    "AbstractComponent", "morvex::AbstractComponent",
    ["morvex/AbstractComponent.h", "morvex/ComponentFactory.h", "morvex/Archive.h", "morvex/SceneItem.h",
     "morvex/Transform.h"],
    constructor=Overloaded("AbstractComponent", [
        Variant(C + "AbstractComponent()"),
        Variant(C + "AbstractComponent(morvex::AbstractComponent const &)"),
    ]),
    methods=[
        by_name("GetPropertyByName", "morvex::AbstractProperty *"),
        # The tried orders of SceneItem's by-name values: holders and values
        # of the wrapped types first, the number forms last.
        value_forms("GetPropertyValueByName", 0, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 12, 11]),
        value_forms("SetPropertyValueByName", 1, [4, 5, 6, 7, 8, 9, 13, 12, 11, 1, 3, 2, 10]),
        m("ExtendPropertyMap", "void"),
        m("GetCountOfProperties", "int"),
        m("GetPropertyAtIndex", "morvex::AbstractProperty *", "int"),
        m("GetProperties", "morvex::PROPERTIES &"),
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
        m("SetFactory", "void", "morvex::AbstractComponentFactory &"),
        m("GetFactory", "morvex::AbstractComponentFactory *", const=True),
        m("CloneInto", "void", "morvex::SceneItem &"),
        m("GetFrameworkVersion", "int", const=True),
        m("GetCurrentFrameworkVersion", "int", const=True),
        m("GetVersion", "int", const=True),
        m("GetCurrentVersion", "int", const=True),
    ],
    attributes=[
        Attribute("properties_", "morvex::PROPERTIES *", get="value", set="disown"),
        Attribute("slots_", "morvex::Slots *", get="value", set="disown"),
    ],
    statics=[UNSERIALIZE])
