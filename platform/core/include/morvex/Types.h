// Basic types, enumerations and constants shared by every module of the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace morvex {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Matrix4 = glm::mat4;
using Quaternion = glm::quat;
using tstring = std::string;

// The native window handle; Init receives it but nothing here reads it.
using HWND = void*;
struct Rectangle {
  int32_t left, top, right, bottom;
};

// Scoped so that enumerators such as Sphere or Camera do not clash with the
// classes of the same names. Order and values are fixed.
enum class SceneItemType : int32_t {
  ArcBall,
  Camera,
  FragmentShader,
  Light,
  Material,
  ShaderProgram,
  Sphere,
  StateAttribute,
  Texture,
  Transform,
  VertexShader,
  BoxSceneItem,
  Group /*12*/,
  Undefined /*13*/,
  Extension /*14*/,
  ClearColor,
  AnimationGroup,
  BlendFunction,
  FrameCounter,
  Viewport,
  FirstPersonCamera,
  DrawPixels,
  LightModel,
  Animation,
  PolygonMode,
  CullFace,
  Plane /*26*/,
  MeshInstance /*27*/,
  Keyboard,
  SimpleCamera,
  ShadeModel,
  RenderOrder,
  Octree /*32*/,
  ProximitySensor,
  RenderPass,
  DepthFunction,
  Color,
  LineWidth,
  PolygonOffset,
  Circle /*39*/,
  Script,
  GoochShader,
  CellShader /*42*/,
  Text,
  TextInWorld,
  Rectangle,
  CheckerboardShader /*46*/,
  MeshBatch,
  Billboard /*48*/,
  Cone /*49*/,
  TextureInstance,
  Cylinder /*51*/,
  EditorCamera,
  GeometryShader /*53*/,
  PrefabricatedScene /*54*/,
  SimpleShader /*55*/,
  Axis,
  Max /*57*/
};

// Fixed underlying type: unknown values reach the renderer, which maps them to a default.
enum MatrixType : int32_t { ProjectionMatrix = 0, ViewMatrix = 1, WorldMatrix = 2, WorldViewMatrix = 3 };

// Vertex component masks; 22 and 50 name the second and third texture sets.
using VertexType = unsigned char;
constexpr VertexType VTX_XYZ = 1, VTX_NORM = 2, VTX_RGB = 4, VTX_UVW = 8, VTX_UVW2 = 22, VTX_UVW3 = 50,
                     VTX_XYZ_NORM = 3, VTX_XYZ_RGB = 5, VTX_XYZ_UVW = 9, VTX_XYZ_NORM_UVW = 11;

constexpr int PLATFORM_WIN32 = 1, PLATFORM_MACOS = 2, PLATFORM_LINUX = 3;
constexpr int MAX_PATH = 255;
inline const char* const PATH_SEPERATOR = "/";

class SceneItem;
class BranchSceneItem;
class PickableSceneItem;
class AbstractProperty;
class AbstractSlot;
class AbstractSignal;
class AbstractComponent;
class Mesh;
class Transform;
class Archive;
class SceneSerialiser;
class IRenderer;
class BoundedObject;
class AbstractSceneItemFactory;
class AbstractSystem;

using SceneItems = std::vector<SceneItem*>;
using Components = std::vector<AbstractComponent*>;
using PROPERTIES = std::vector<AbstractProperty*>;
using Signals = std::vector<AbstractSignal*>;
using Slots = std::vector<AbstractSlot*>;

}  // namespace morvex
