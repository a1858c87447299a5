"""The module table of morvexscript: its classes, module functions and
constants. Each class has its own table file beside this one."""

from bindgen import Constant, EnumConstants, Expr, Method, Module, Overloaded

import AbstractComponent
import AbstractEnumProperty
import AbstractMeshSceneItem
import AbstractProperty
import AbstractSceneItemDerivedProperty
import AbstractSceneItemFactory
import AbstractSceneItemSignal
import AbstractSceneItemSlot
import AbstractSignal
import AbstractSlot
import Animation
import AnimationGroup
import AnimationKeyFrame
import AnimationKeyFrameIterator
import AnimationTarget
import AnimationTargetIterator
import ArcBall
import Archive
import BlendFunction
import BoundedObject
import BoundingBox
import BoundingSphere
import Box
import BoxSceneItem
import BranchSceneItem
import Camera
import Circle
import ClearColor
import Color
import Face
import FaceIterator
import FilePathProperty
import FirstPersonCamera
import Frustum
import Group
import IKeyboardListener
import IMouseListener
import IODevice
import IWindowListener
import Keyboard
import Light
import Material
import Mesh
import MeshBatch
import MeshInstance
import MeshManager
import Mouse
import Octree
import OctreeSceneItem
import PickableSceneItem
import Plane
import PlaneSceneItem
import PrefabricatedMesh
import RCObject
import SDK
import SceneItem
import SceneItemFactoryManager
import Script
import SimpleCamera
import Sphere
import SphereSceneItem
import StateAttribute
import Stream
import TargetSerialiser
import Transform
import TransformComponent
import TransformSceneItem
import Vector3Helper
import Vector4Helper
import Vertex
import VertexIterator
import VoidSignalForSceneItem
import VoidSlot
import VoidSlotForSceneItem
import string_
from BindingTypes import TYPES
from CameraTypes import TYPES as CAMERA_TYPES
from ValueTypes import TYPES as VALUE_TYPES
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

# The statics that are module functions too, under the class's name.
STATIC_FUNCTIONS = [
    Overloaded("Transform_ToMatrix4", Transform.TO_MATRIX4.variants),
    Method("Transform_FromMatrix4", Transform.FROM_MATRIX4.decl),
    Method("Box_Sum", Box.SUM.decl),
    Method("Sphere_Sum", Sphere.SUM.decl),
    Method("Face_GenerateNormal", Face.GENERATE_NORMAL.decl),
    Method("Face_LineTest", Face.LINE_TEST.decl),
    Method("MeshManager_GetInstance", MeshManager.GET_INSTANCE.decl),
    Overloaded("Plane_DistanceFromPoint", Plane.DISTANCE_FROM_POINT.variants),
]

# The module functions by name, and the order of the module's function array.
FUNCTIONS = {f.lua: f for f in [
    Method("SceneItem_Unserialize", "morvex::SceneItem * morvex::SceneItem::Unserialize(morvex::Archive &)"),
    Method("AbstractComponent_Unserialize", AbstractComponent.UNSERIALIZE.decl),
    Method("Mouse_GetInstance", "morvex::Mouse & morvex::Mouse::GetInstance()"),
    Method("Keyboard_GetInstance", "morvex::Keyboard & morvex::Keyboard::GetInstance()"),
    Method("__lt", "bool morvex::operator <(morvex::Vector3 const &,morvex::Vector3 const &)"),
    Method("decomposeTRS", "void glm::decomposeTRS(glm::mat4 const &,glm::vec3 &,glm::mat3 &,glm::vec3 &)"),
    Method("SDK_GetInstance", "morvex::SDK & morvex::SDK::GetInstance()"),
] + STATIC_FUNCTIONS + [
    Method("CastSceneItemTo" + n, "morvex::%s * morvex::CastSceneItemTo%s(morvex::SceneItem *)" % (n, n))
    for n, _ in CASTS]}
FUNCTION_ORDER = [
    "SceneItem_Unserialize", "AbstractComponent_Unserialize", "CastSceneItemToAnimation",
    "CastSceneItemToAnimationGroup", "Mouse_GetInstance", "Keyboard_GetInstance", "CastSceneItemToArcBall",
    "CastSceneItemToBlendFunction", "__lt", "decomposeTRS", "CastSceneItemToScript", "Transform_ToMatrix4",
    "Transform_FromMatrix4", "CastSceneItemToTransformSceneItem", "Box_Sum", "Sphere_Sum", "Face_GenerateNormal",
    "Face_LineTest", "MeshManager_GetInstance", "CastSceneItemToMeshBatch", "CastSceneItemToMeshInstance",
    "CastSceneItemToBoxSceneItem", "CastSceneItemToPlaneSceneItem", "CastSceneItemToSphereSceneItem",
    "CastSceneItemToCircle", "Plane_DistanceFromPoint", "CastSceneItemToCamera", "CastSceneItemToFirstPersonCamera",
    "CastSceneItemToSimpleCamera", "CastSceneItemToColor", "CastSceneItemToClearColor", "CastSceneItemToGroup",
    "CastSceneItemToLight", "CastSceneItemToMaterial", "CastSceneItemToStateAttribute", "SDK_GetInstance",
    "CastSceneItemToOctreeSceneItem",
]
assert set(FUNCTIONS) <= set(FUNCTION_ORDER), "functions without a place: %s" % sorted(set(FUNCTIONS) - set(FUNCTION_ORDER))

VERTEX_MASKS = ["VTX_XYZ", "VTX_NORM", "VTX_RGB", "VTX_UVW", "VTX_UVW2", "VTX_UVW3", "VTX_XYZ_NORM", "VTX_XYZ_RGB",
                "VTX_XYZ_UVW", "VTX_XYZ_NORM_UVW"]

MODULE = Module(
    "morvexscript",
    classes=[c.CLASS for c in (
        string_, AbstractProperty, FilePathProperty, AbstractEnumProperty, AbstractSceneItemDerivedProperty,
        AbstractSignal, AbstractSceneItemSignal, VoidSignalForSceneItem, AbstractSlot, AbstractSceneItemSlot,
        VoidSlotForSceneItem, VoidSlot, RCObject, SceneItem, BranchSceneItem, AbstractSceneItemFactory,
        SceneItemFactoryManager, AbstractComponent, TransformComponent, AnimationKeyFrame, AnimationKeyFrameIterator,
        AnimationTarget, AnimationTargetIterator, TargetSerialiser, Animation, AnimationGroup, Mouse, Keyboard,
        IKeyboardListener, IMouseListener, IWindowListener, ArcBall, IODevice, Stream, Archive, BlendFunction,
        Script, Vector3Helper, Vector4Helper, Transform, TransformSceneItem, Box, BoundingBox, Sphere,
        BoundingSphere, BoundedObject, Face, FaceIterator, Vertex, VertexIterator, Mesh, MeshManager,
        PickableSceneItem, MeshBatch, MeshInstance, AbstractMeshSceneItem, PrefabricatedMesh, BoxSceneItem,
        PlaneSceneItem, SphereSceneItem, Circle, Plane, Frustum, Camera, FirstPersonCamera, SimpleCamera, Color,
        ClearColor, Group, Light, Material, StateAttribute, SDK, Octree, OctreeSceneItem)],
    types=TYPES + VALUE_TYPES + CAMERA_TYPES,
    headers=["morvex/Types.h", "morvex/Transform.h", "morvex/Mouse.h", "morvex/Keyboard.h", "morvex/Archive.h"]
    + [h for _, h in CASTS],
    functions=[FUNCTIONS[n] for n in FUNCTION_ORDER if n in FUNCTIONS],
    constants=[Constant(n, Expr("morvex::" + n)) for n in ("PLATFORM_WIN32", "PLATFORM_MACOS", "PLATFORM_LINUX",
                                                           "MAX_PATH")]
    + [Constant("PATH_SEPERATOR", Expr("morvex::PATH_SEPERATOR", text=True))]
    + EnumConstants("SceneItemType_", "morvex::SceneItemType", SCENE_ITEM_TYPES)
    + EnumConstants("AbstractProperty_", "morvex::AbstractProperty", PROPERTY_TYPES)
    + EnumConstants("AbstractSceneItemFactory_", "morvex::AbstractSceneItemFactory", AbstractSceneItemFactory.FLAGS)
    + EnumConstants("Animation_", "morvex::Animation", Animation.CONSTANTS)
    + EnumConstants("Mouse_", "morvex::Mouse", MOUSE_BUTTONS)
    + EnumConstants("Keyboard_", "morvex::Keyboard", KEYS)
    + EnumConstants("IODevice_", "morvex::IODevice", ["ReadOnly", "WriteOnly", "ReadWrite"])
    + EnumConstants("BlendFunction_", "morvex::BlendFunction", BlendFunction.FACTORS)
    + EnumConstants("", "morvex", ["ProjectionMatrix", "ViewMatrix", "WorldMatrix", "WorldViewMatrix"])
    + EnumConstants("Script_", "morvex::Script", ["RunOnce", "RunAlways", "Manual"])
    + [Constant(n, Expr("morvex::" + n)) for n in VERTEX_MASKS]
    + EnumConstants("Plane_", "morvex::Plane", Plane.SIDES)
    + EnumConstants("SimpleCamera_", "morvex::SimpleCamera", SimpleCamera.MODES)
    + EnumConstants("Light_", "morvex::Light", ["Directional", "Positional", "Spotlight"])
    + EnumConstants("StateAttribute_StateType_", "morvex::StateAttribute::StateType", StateAttribute.TYPES)
    + EnumConstants("StateAttribute_StateValue_", "morvex::StateAttribute::StateValue", StateAttribute.VALUES)
    + EnumConstants("OctreeSceneItem_", "morvex::OctreeSceneItem", ["Static", "Dynamic"]))
