"""A module built only for the tests: probe classes, one function per kind of
argument, an overloaded function, and scene-item factories for scripts."""

from bindgen import Method, Module, Overloaded, Variant

import Listener
import Shape
import Widget
import morvexscript
from BindingTypes import FUNCTION_BOOL as FB, FUNCTION_VOID as FV, ITEM_SET

MODULE = Module(
    "morvexprobe",
    classes=[Shape.CLASS, Listener.CLASS, Widget.CLASS],
    # The core's types, as an extension module takes them.
    imports=[morvexscript.MODULE],
    headers=["ProbeClasses.h"],
    functions=[
        Method("TakeShape", "void probe::TakeShape(probe::Shape *)"),
        Method("TakeListener", "void probe::TakeListener(probe::Listener *)"),
        Method("EchoInt", "int probe::EchoInt(int)"),
        Method("EchoUnsigned", "double probe::EchoUnsigned(unsigned int)"),
        Method("EchoByte", "int probe::EchoByte(unsigned char)"),
        Method("EchoFloat", "double probe::EchoFloat(float)"),
        Method("EchoBool", "bool probe::EchoBool(bool)"),
        Method("EchoString", "std::string probe::EchoString(std::tstring const &)"),
        Method("EchoCString", "char const * probe::EchoCString(char const *)"),
        Method("IsNull", "bool probe::IsNull(void *)"),
        Method("Throw", "void probe::Throw(std::tstring const &)"),
        Method("LiveShapes", "int probe::LiveShapes()"),
        Method("DeleteShape", "void probe::DeleteShape(probe::Shape *)"),
        Method("ItemFactory", "morvex::AbstractSceneItemFactory * probe::ItemFactory(int)"),
        Method("ItemId", "int probe::ItemId(morvex::SceneItem *)"),
        Method("TimesDestroyed", "int probe::TimesDestroyed(int)"),
        Method("SharedItemList", "morvex::SceneItems & probe::SharedItemList()"),
        Method("ItemListSize", "int probe::ItemListSize()"),
        Method("ItemListAt", "morvex::SceneItem * probe::ItemListAt(int)"),
        Method("ClearItemList", "void probe::ClearItemList()"),
        Method("CountingDelegate", "morvex::VoidSlot::SlotDelegate probe::CountingDelegate()"),
        Method("DelegateCalls", "int probe::DelegateCalls()"),
        Method("CountingVisitor", FB + " probe::CountingVisitor()"),
        Method("CountingEnter", FV + " probe::CountingEnter()"),
        Method("Visits", "int probe::Visits()"),
        Method("EmptyVisitedSet", ITEM_SET + " probe::EmptyVisitedSet()"),
        Method("Vector", "morvex::Vector3 probe::Vector(float,float,float)"),
        Method("DescribeVector", "std::string probe::DescribeVector(morvex::Vector3 const &)"),
        Method("Scaling", "glm::mat4 probe::Scaling(float,float,float)"),
        Method("Matrix3", "glm::mat3 probe::Matrix3()"),
        Method("DescribeMatrix3", "std::string probe::DescribeMatrix3(glm::mat3 const &)"),
        Method("MousePosition", "std::string probe::MousePosition()"),
        Method("GaugeComponent", "morvex::AbstractComponent * probe::GaugeComponent()"),
        Method("LastGauge", "std::string probe::LastGauge()"),
        Method("DeleteProperty", "void probe::DeleteProperty(morvex::AbstractProperty *)"),
        Method("AreListenerPartsOf", "bool probe::AreListenerPartsOf(morvex::IMouseListener *,"
               "morvex::IKeyboardListener *,morvex::IWindowListener *,morvex::SDK *)"),
        Overloaded("Pick", [
            Variant("int probe::EchoInt(int)"),
            Variant("std::string probe::EchoString(std::tstring const &)"),
            Variant("bool probe::EchoBool(bool)"),
            Variant("void probe::TakeShape(probe::Shape *)"),
        ], wrapper="Pick"),
    ])
