"""The module table of morvexscript: its classes, module functions and
constants. Each class has its own table file beside this one."""

from bindgen import Constant, EnumConstants, Expr, Method, Module

import AbstractEnumProperty
import AbstractProperty
import AbstractSceneItemDerivedProperty
import AbstractSceneItemFactory
import AbstractSceneItemSignal
import AbstractSceneItemSlot
import AbstractSignal
import AbstractSlot
import Archive
import BranchSceneItem
import FilePathProperty
import Group
import IKeyboardListener
import IODevice
import IMouseListener
import IWindowListener
import Keyboard
import Mouse
import RCObject
import SDK
import SceneItem
import SceneItemFactoryManager
import Script
import Stream
import TransformSceneItem
import VoidSignalForSceneItem
import VoidSlot
import VoidSlotForSceneItem
import string_
from BindingTypes import TYPES
from PropertyTypes import KEYS, MOUSE_BUTTONS, PROPERTY_TYPES

SCENE_ITEM_TYPES = [
    "ArcBall", "Camera", "FragmentShader", "Light", "Material", "ShaderProgram", "Sphere", "StateAttribute",
    "Texture", "Transform", "VertexShader", "BoxSceneItem", "Group", "Undefined", "Extension", "ClearColor",
    "AnimationGroup", "BlendFunction", "FrameCounter", "Viewport", "FirstPersonCamera", "DrawPixels",
    "LightModel", "Animation", "PolygonMode", "CullFace", "Plane", "MeshInstance", "Keyboard", "SimpleCamera",
    "ShadeModel", "RenderOrder", "Octree", "ProximitySensor", "RenderPass", "DepthFunction", "Color",
    "LineWidth", "PolygonOffset", "Circle", "Script", "GoochShader", "CellShader", "Text", "TextInWorld",
    "Rectangle", "CheckerboardShader", "MeshBatch", "Billboard", "Cone", "TextureInstance", "Cylinder",
    "EditorCamera", "GeometryShader", "PrefabricatedScene", "SimpleShader", "Axis", "Max",
]

# The core casts, with the headers that declare them.
CASTS = [
    ("Animation", "morvex/Animation.h"), ("AnimationGroup", "morvex/AnimationGroup.h"),
    ("ArcBall", "morvex/ArcBall.h"),
    ("BlendFunction", "morvex/BlendFunction.h"), ("BoxSceneItem", "morvex/BoxSceneItem.h"),
    ("Camera", "morvex/Camera.h"), ("Circle", "morvex/Circle.h"), ("ClearColor", "morvex/ClearColor.h"),
    ("Color", "morvex/Color.h"), ("FirstPersonCamera", "morvex/FirstPersonCamera.h"), ("Group", "morvex/Group.h"),
    ("Light", "morvex/Light.h"), ("Material", "morvex/Material.h"), ("MeshBatch", "morvex/MeshBatch.h"),
    ("MeshInstance", "morvex/MeshInstance.h"), ("OctreeSceneItem", "morvex/OctreeSceneItem.h"),
    ("PlaneSceneItem", "morvex/PlaneSceneItem.h"), ("Script", "morvex/Script.h"),
    ("SimpleCamera", "morvex/SimpleCamera.h"), ("SphereSceneItem", "morvex/SphereSceneItem.h"),
    ("StateAttribute", "morvex/StateAttribute.h"), ("TransformSceneItem", "morvex/TransformSceneItem.h"),
]

MODULE = Module(
    "morvexscript",
    classes=[c.CLASS for c in (
        string_, AbstractProperty, FilePathProperty, AbstractEnumProperty, AbstractSceneItemDerivedProperty,
        AbstractSignal, AbstractSceneItemSignal, VoidSignalForSceneItem, AbstractSlot, AbstractSceneItemSlot,
        VoidSlotForSceneItem, VoidSlot, RCObject, SceneItem, BranchSceneItem, AbstractSceneItemFactory,
        SceneItemFactoryManager, Mouse, Keyboard, IKeyboardListener, IMouseListener, IWindowListener, IODevice,
        Stream, Archive, Script, TransformSceneItem, Group, SDK)],
    types=TYPES,
    headers=["morvex/Types.h", "morvex/Transform.h", "morvex/Mouse.h", "morvex/Keyboard.h", "morvex/Archive.h"] + [h for _, h in CASTS],
    functions=[
        Method("SceneItem_Unserialize", "morvex::SceneItem * morvex::SceneItem::Unserialize(morvex::Archive &)"),
        Method("Mouse_GetInstance", "morvex::Mouse & morvex::Mouse::GetInstance()"),
        Method("Keyboard_GetInstance", "morvex::Keyboard & morvex::Keyboard::GetInstance()"),
        Method("__lt", "bool morvex::operator <(morvex::Vector3 const &,morvex::Vector3 const &)"),
        Method("decomposeTRS", "void glm::decomposeTRS(glm::mat4 const &,glm::vec3 &,glm::mat3 &,glm::vec3 &)"),
        Method("SDK_GetInstance", "morvex::SDK & morvex::SDK::GetInstance()"),
    ] + [
        Method("CastSceneItemTo" + n, "morvex::%s * morvex::CastSceneItemTo%s(morvex::SceneItem *)" % (n, n))
        for n, _ in CASTS],
    constants=EnumConstants("SceneItemType_", "morvex::SceneItemType", SCENE_ITEM_TYPES)
    + EnumConstants("AbstractProperty_", "morvex::AbstractProperty", PROPERTY_TYPES)
    + EnumConstants("Mouse_", "morvex::Mouse", MOUSE_BUTTONS)
    + EnumConstants("Keyboard_", "morvex::Keyboard", KEYS)
    + EnumConstants("IODevice_", "morvex::IODevice", ["ReadOnly", "WriteOnly", "ReadWrite"])
    + EnumConstants("Script_", "morvex::Script", ["RunOnce", "RunAlways", "Manual"]) + [
        Constant(n, Expr("morvex::" + n)) for n in ("PLATFORM_WIN32", "PLATFORM_MACOS", "PLATFORM_LINUX", "MAX_PATH")
    ] + [Constant("PATH_SEPERATOR", Expr("morvex::PATH_SEPERATOR", text=True))])
