// The whole scripting interface of morvexscript, checked against what scripts
// and the extension modules rely on: the classes in registration order with
// their bases, constructors, methods, attributes, metamethods and statics; the
// module's functions and constants; every overload dispatcher; the type list
// and its up-casts. Differences are reported by name.
#include <gtest/gtest.h>

#include <LuaState.h>
#include <morvexlua/Records.h>
#include <morvexlua/TypeList.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ExpectedClass {
  const char* name;
  const char* native;
  const char* bases;  // Lua names, in base order
  int forms;          // constructor forms; 0: not constructible
  const char* attributes;
  const char* metamethods;
  const char* statics;  // static functions
  int constants;        // static constants: the module's "<name>_" ones
  const char* methods;  // in table order
};

// Registration order.
const ExpectedClass kClasses[] = {
    {"string", "std::string", "", 2, "", "", "", 0, "size length empty c_str data assign"},
    {"AbstractProperty", "morvex::AbstractProperty", "", 0, "", "", "", 21, "GetName GetType"},
    {"FilePathProperty", "morvex::FilePathProperty", "AbstractProperty", 2, "", "", "", 0,
     "GetType SetValue GetValue GetFilter"},
    {"AbstractEnumProperty", "morvex::AbstractEnumProperty", "AbstractProperty", 0, "", "", "", 0,
     "GetType SetValue GetValue GetEnumNamesAndValues"},
    {"AbstractSceneItemDerivedProperty", "morvex::AbstractSceneItemDerivedProperty", "AbstractProperty", 0, "", "", "",
     0, "GetSceneItemType GetClassId SetValue GetValue"},
    {"AbstractSignal", "morvex::AbstractSignal", "", 0, "slots_", "", "", 0,
     "GetName GetType SetIsSystemSignal GetIsSystemSignal Connect Disconnect"},
    {"AbstractSceneItemSignal", "morvex::AbstractSceneItemSignal", "AbstractSignal", 0, "", "", "", 0,
     "Connect Disconnect SetSceneItem GetSceneItem"},
    {"VoidSignalForSceneItem", "morvex::VoidSignalForSceneItem", "AbstractSceneItemSignal", 1, "", "", "", 0,
     "GetType Connect Emit"},
    {"AbstractSlot", "morvex::AbstractSlot", "", 0, "", "", "", 0,
     "GetName GetType SetIsSerializable GetIsSerializable SetIsSystemSlot GetIsSystemSlot "
     "OnConnectedTo OnDisconnectedFrom"},
    {"AbstractSceneItemSlot", "morvex::AbstractSceneItemSlot", "AbstractSlot", 0, "", "", "", 0, "GetSceneItem"},
    {"VoidSlotForSceneItem", "morvex::VoidSlotForSceneItem", "AbstractSceneItemSlot", 2, "slot_", "", "", 0, "GetType"},
    {"VoidSlot", "morvex::VoidSlot", "AbstractSlot", 2, "slot_", "", "", 0, "GetType"},
    {"RCObject", "morvex::RCObject", "", 0, "", "", "", 0,
     "AddRef Release ReferenceCount SetDestroyWhenReleased GetDestroyWhenReleased"},
    {"SceneItem", "morvex::SceneItem", "RCObject", 0,
     "properties_ onAboutToBeDestroyed_ onEmbeddedItemAdded_ onEmbeddedItemRemoved_ signals_ slots_", "__eq",
     "Unserialize", 0,
     "GetType GetTypeName GetCLSID GetId SetInstanceName GetInstanceName GetFrameworkVersion "
     "GetCurrentFrameworkVersion GetVersion GetCurrentVersion Clone Render2Pre Render2Post "
     "RenderEnqueue Render RenderPost ResetRendererState GetBoundedObject GetBoundedObjectInWorld "
     "SetHasChanged GetHasChanged Accept AcceptBackwards AcceptVisitEmbeddedItems SetParent "
     "GetParent GetRoot GetDepth GetIndex GetPrevious GetNext Find Contains Release ReleaseLater "
     "SetDestroyWhenReleased GetDestroyWhenReleased OnAddedTo OnRemovedFrom OnAboutToMove OnMoved "
     "HasChildren InsertChildAtIndex RemoveChild Remove GetChildAtIndex GetChildCount "
     "SetVisitChildren GetVisitChildren GetIsBranch GetIsSceneManager GetIsMouseListener "
     "GetIsWindowListener GetIsKeyboardListener GetIsCamera GetIsCameraObserver "
     "GetIsPickableSceneItem OnSignalConnectedToSlot OnSignalDisconnectedFromSlot BlockSignals "
     "__eq RemoveComponent GetComponents GetIsSerializing AddEmbeddedItem RemoveEmbeddedItem "
     "HasEmbeddedItems GetEmbeddedItemCount GetEmbeddedItemAtIndex RendersEmbeddedItems "
     "SetShouldRenderEmbeddedItems GetShouldRenderEmbeddedItems SetShouldSerializeEmbeddedItems "
     "GetShouldSerializeEmbeddedItems HasSceneManageableEmbeddedItems SetEmbeddedParent "
     "GetEmbeddedParent GetIsEmbeddedItem SetIsStockObject GetIsStockObject GetStockObjectId "
     "GetPropertyByName GetPropertyValueByName SetPropertyValueByName ExtendPropertyMap "
     "GetCountOfProperties GetPropertyAtIndex GetProperties GetSignalByName ExtendSignalMap "
     "GetSignalCount GetSignalAtIndex GetSignals GetSlotByName GetSlotsByType InvokeVoidSlot "
     "InvokeIntSlot InvokeFloatSlot InvokeDoubleSlot InvokeVector2Slot InvokeVector3Slot "
     "InvokeVector4Slot ExtendSlotMap GetSlotCount GetSlotAtIndex GetSlots"},
    {"BranchSceneItem", "morvex::BranchSceneItem", "SceneItem", 1, "", "", "", 0,
     "Swap Accept AcceptSkipCurrent AcceptSkipCurrentVisitEmbeddedItems AcceptVisitEmbeddedItems "
     "GetIsBranch HasChildren InsertChildAtIndex RemoveChild GetChildAtIndex GetChildCount "
     "GetNext SetVisitChildren GetVisitChildren Contains Clone OnAboutToMove OnMoved OnChanged "
     "Serialize RenderPost ExtendPropertyMap ExtendSignalMap ExtendSlotMap"},
    {"AbstractSceneItemFactory", "morvex::AbstractSceneItemFactory", "", 0, "", "", "", 2,
     "Create GetCLSID GetType GetTypeName GetGroupName GetFlags"},
    {"SceneItemFactoryManager", "morvex::SceneItemFactoryManager", "", 1, "", "", "", 0,
     "Add Count ItemAtIndex ItemWithType"},
    {"AbstractComponent", "morvex::AbstractComponent", "", 2, "properties_ slots_", "", "Unserialize", 0,
     "GetPropertyByName GetPropertyValueByName SetPropertyValueByName ExtendPropertyMap "
     "GetCountOfProperties GetPropertyAtIndex GetProperties GetSlotByName GetSlotsByType "
     "InvokeVoidSlot InvokeIntSlot InvokeFloatSlot InvokeDoubleSlot InvokeVector2Slot "
     "InvokeVector3Slot InvokeVector4Slot ExtendSlotMap GetSlotCount GetSlotAtIndex GetSlots "
     "SetFactory GetFactory CloneInto GetFrameworkVersion GetCurrentFrameworkVersion GetVersion "
     "GetCurrentVersion"},
    {"TransformComponent", "morvex::TransformComponent", "AbstractComponent", 1, "", "", "", 0,
     "SetTransform SetTransformPosition SetTransformOrientation SetTransformScale "
     "GetTransformPosition GetTransformOrientation GetTransformScale GetTransform "
     "ExtendPropertyMap"},
    {"AnimationKeyFrame", "morvex::AnimationKeyFrame", "", 0, "", "", "", 0,
     "SetTime GetTime SetUseExistingValue GetUseExistingValue ToString Serialize"},
    {"AnimationKeyFrameIterator", "morvex::AnimationKeyFrameIterator", "", 1, "", "", "", 0, "Next Reset Count"},
    {"AnimationTarget", "morvex::AnimationTarget", "", 1, "sceneItem_ sceneItemProperty_", "", "", 0, ""},
    {"AnimationTargetIterator", "morvex::AnimationTargetIterator", "", 1, "", "", "", 0, "Next Reset Count"},
    {"TargetSerialiser", "morvex::TargetSerialiser", "", 2, "", "", "", 0, "DoTask"},
    {"Animation", "morvex::Animation", "SceneItem", 1, "animationStarted_ animationStopped_", "", "", 8,
     "Serialize SetAnimationType GetAnimationType SetDuration GetDuration CreateFrameOfType "
     "AddKeyFrame RemoveKeyFrame GetNewKeyFrameIterator FrameAtIndex FrameAtTime AddTarget "
     "RemoveTarget RemoveTargets GetNewTargetIterator GetTargetAtIndex Start Stop Pause Resume "
     "GetState ToggleStartStop SetInterpolationMethod GetInterpolationMethod UseShortestPath "
     "Interpolate SetBehaviour GetBehaviour Render ResolveReferences ExtendPropertyMap "
     "ExtendSignalMap ExtendSlotMap"},
    {"AnimationGroup", "morvex::AnimationGroup", "BranchSceneItem", 1, "animationStarted_ animationStopped_", "", "", 0,
     "SetDuration GetDuration SetInterpolationMethod GetInterpolationMethod UseShortestPath Start "
     "Stop Pause Resume GetState ToggleStartStop ExtendPropertyMap ExtendSignalMap ExtendSlotMap"},
    {"Mouse", "morvex::Mouse", "", 0, "", "", "GetInstance", 4, "GetPosition GetSensitivity"},
    {"Keyboard", "morvex::Keyboard", "", 0, "", "", "GetInstance", 100, "OnKeyDown OnKeyUp IsKeyDown"},
    {"IKeyboardListener", "morvex::IKeyboardListener", "", 0, "", "", "", 0, "OnKeyDown OnKeyUp"},
    {"IMouseListener", "morvex::IMouseListener", "", 0, "", "", "", 0,
     "OnMouseMove OnMouseButtonUp OnMouseButtonDown OnMouseWheel"},
    {"IWindowListener", "morvex::IWindowListener", "", 0, "", "", "", 0, "OnSize OnActiveStateChanged"},
    {"ArcBall", "morvex::ArcBall", "IMouseListener IKeyboardListener", 1, "", "", "", 0,
     "SetStep GetStep GetIsMouseListener OnMouseMove OnMouseButtonUp OnMouseButtonDown "
     "OnMouseWheel GetIsKeyboardListener OnKeyDown OnKeyUp OnSize OnActiveStateChanged "
     "UpdateViewpoint RenderPost ExtendPropertyMap ExtendSignalMap"},
    {"IODevice", "morvex::IODevice", "", 1, "", "", "", 3,
     "Open IsOpen Close IsSequential Pos AtEnd Seek Reset Read Write Size"},
    {"Stream", "morvex::Stream", "", 1, "", "", "", 0, "WriteBytes ReadBytes"},
    {"Archive", "morvex::Archive", "Stream", 1, "", "", "", 0, "IsLoading ReadVersion WriteVersion GetVersion"},
    {"BlendFunction", "morvex::BlendFunction", "SceneItem", 1, "", "", "", 11,
     "SetSourceFactor GetSourceFactor SetDestinationFactor GetDestinationFactor Serialize Render "
     "ResetRendererState ExtendPropertyMap"},
    {"Script", "morvex::Script", "SceneItem", 1, "onExecuted_", "", "", 3,
     "GetScript SetScript SetScriptFromFile SetRunMode GetRunMode Execute Render "
     "ResetRendererState ExtendPropertyMap ExtendSlotMap ExtendSignalMap"},
    {"Vector3Helper", "morvex::Vector3Helper", "", 1, "", "", "", 0, "Init ToVector3 GetX GetY GetZ"},
    {"Vector4Helper", "morvex::Vector4Helper", "", 1, "", "", "", 0, "Init ToVector4 GetX GetY GetZ GetW"},
    {"Transform", "morvex::Transform", "", 4, "", "", "ToMatrix4 FromMatrix4", 0, "Position Orientation Scale"},
    {"TransformSceneItem", "morvex::TransformSceneItem", "BranchSceneItem", 1, "transformChanged_", "", "", 0,
     "SetTransform GetTransform Render RenderPost ExtendPropertyMap ExtendSignalMap"},
    {"Box", "morvex::Box", "", 5, "m_vMin m_vMax", "", "Sum", 0,
     "Init SetMin GetMin SetMax GetMax Intersects PointTest LineTest"},
    {"BoundingBox", "morvex::BoundingBox", "Box", 5, "", "", "", 0, ""},
    {"Sphere", "morvex::Sphere", "", 3, "", "", "Sum", 0, "Init Center Radius PointTest Intersects"},
    {"BoundingSphere", "morvex::BoundingSphere", "Sphere", 4, "", "", "", 0, ""},
    {"BoundedObject", "morvex::BoundedObject", "", 2, "", "__add", "", 0,
     "SetBoundingBox GetBoundingBox SetBoundingSphere GetBoundingSphere Serialize __add"},
    {"Face", "morvex::Face", "", 3, "", "__eq", "GenerateNormal LineTest", 0, "Init ContainsIndex GetNormal __eq"},
    {"FaceIterator", "morvex::FaceIterator", "", 2, "", "", "", 0, "Next Reset Count Data AtIndex"},
    {"Vertex", "morvex::Vertex", "", 3, "", "__eq", "", 0, "Init Type Position Colour Normal UVW UVW2 UVW3 __eq"},
    {"VertexIterator", "morvex::VertexIterator", "", 2, "", "", "", 0, "Next Reset Count AtIndex PositionAtIndex Data"},
    {"Mesh", "morvex::Mesh", "RCObject", 1, "", "", "", 0,
     "SetName GetName Attach Compile IsCompiled GetVertexIterator GetFaceIterator "
     "GetBoundedObject SetIsSerializable GetIsSerializable Serialize Render Bind Unbind "
     "RenderInstance LineTest"},
    {"MeshManager", "morvex::MeshManager", "", 0, "", "", "GetInstance", 0, "Add Remove MeshWithName MeshAtIndex Size"},
    {"PickableSceneItem", "morvex::PickableSceneItem", "SceneItem", 0, "onPicked_ onUnpicked_ onTransformChanged_", "",
     "", 0,
     "GetIsPickableSceneItem GetIsPickable SetIsPickable SetPicked GetPicked PickTest "
     "GetBoundedObjectInWorld GetDistanceFromPoint GetSquaredDistanceFromPoint GetShowBoundingBox "
     "SetShowBoundingBox GetShowBoundingSphere SetShowBoundingSphere SetTransform "
     "SetTransformPosition SetTransformOrientation SetTransformScale GetTransformPosition "
     "GetTransformOrientation GetTransformScale GetTransform GetWorldMatrix GetWorldMatrixInverse "
     "SetIgnoreParentTransforms GetIgnoreParentTransforms SetTransformParent SetMaterial "
     "GetMaterial GetIsTransparent SetApplyMaterial GetApplyMaterial Serialize Render2Pre "
     "Render2Post RenderEnqueue Render RenderPickPass RenderPickable SetParentPickable "
     "GetParentPickable GetIsOccluder SetIsOccluder GetIsOccluded GetOcclusionQuerySampleCount "
     "SetIsVisible GetIsVisible ExtendPropertyMap ExtendSignalMap ExtendSlotMap"},
    {"MeshBatch", "morvex::MeshBatch", "SceneItem", 1, "", "", "", 0,
     "SetMesh GetMesh SetSize GetSize SetIndex GetIndex SetTransform GetTransform Render "
     "ExtendPropertyMap"},
    {"MeshInstance", "morvex::MeshInstance", "PickableSceneItem", 1, "", "", "", 0,
     "SetMesh GetMesh SetMaterial GetMaterial RenderPickable GetBoundedObject ExtendPropertyMap"},
    {"AbstractMeshSceneItem", "morvex::AbstractMeshSceneItem", "", 0, "", "", "", 0, "GetMesh"},
    {"PrefabricatedMesh", "morvex::PrefabricatedMesh", "PickableSceneItem AbstractMeshSceneItem", 1, "", "", "", 0,
     "BuildMesh GetMesh Serialize RenderPickable GetBoundedObject SetMaterial GetMaterial "
     "SetIsStockObject ExtendPropertyMap ExtendSlotMap"},
    {"BoxSceneItem", "morvex::BoxSceneItem", "PrefabricatedMesh", 1, "", "", "", 0,
     "Init SetMin GetMin SetMax GetMax ExtendPropertyMap ExtendSlotMap BuildMesh Serialize"},
    {"PlaneSceneItem", "morvex::PlaneSceneItem", "PrefabricatedMesh", 1, "", "", "", 0,
     "SetNormal GetNormal SetPoint GetPoint SetDistance GetDistance SetWidth GetWidth "
     "SetWidthSegments GetWidthSegments SetPlaneDepth GetPlaneDepth SetDepthSegments "
     "GetDepthSegments BuildMesh Serialize ExtendPropertyMap"},
    {"SphereSceneItem", "morvex::SphereSceneItem", "PrefabricatedMesh", 1, "", "", "", 0,
     "SetCenter GetCenter SetRadius GetRadius PointTest ExtendPropertyMap ExtendSlotMap BuildMesh "
     "Serialize"},
    {"Circle", "morvex::Circle", "PrefabricatedMesh", 1, "", "", "", 0,
     "Init SetCentre GetCentre SetRadius GetRadius SetSegments GetSegments ExtendPropertyMap "
     "BuildMesh Serialize"},
    {"Plane", "morvex::Plane", "", 4, "normal_ d_", "", "DistanceFromPoint", 3,
     "Init GetNormal SetNormal GetDistance SetDistance Normalise PointTest LineTest SphereTest "
     "BoxTest"},
    {"Frustum", "morvex::Frustum", "", 2, "m_Planes drawFrustum_ frustumPoints_", "", "", 0,
     "Init ExtractPlanes SphereTest BoxTest PointTest GetPlane SetDrawFrustum GetDrawFrustum"},
    {"Camera", "morvex::Camera", "BranchSceneItem IWindowListener", 1,
     "activated_ positionChanged_ viewDirectionChanged_", "", "", 0,
     "SetHasChanged SetActive GetActive Activate Deactivate SetCaptureInput GetCaptureInput "
     "SetPosition GetPosition SetLookAt GetLookAt SetUp GetUp SetLocalMatrix GetLocalMatrix "
     "GetFrustum GetShowFrustum SetShowFrustum SetNearClipPlane GetNearClipPlane SetFarClipPlane "
     "GetFarClipPlane SetFieldOfView GetFieldOfView SetPickingEnabled GetPickingEnabled "
     "SetPickingType GetPickingType SetDebugPicking GetDebugPicking GetIsWindowListener OnSize "
     "OnActiveStateChanged Render RenderPost ResetRendererState OnSignalConnectedToSlot "
     "GetIsCamera ExtendPropertyMap ExtendSignalMap ExtendSlotMap"},
    {"FirstPersonCamera", "morvex::FirstPersonCamera", "Camera IMouseListener IKeyboardListener", 1, "", "", "", 0,
     "SetSpeed GetSpeed SetPixelsPerRadianOfRotation GetPixelsPerRadianOfRotation "
     "GetIsMouseListener OnMouseMove OnMouseButtonUp OnMouseButtonDown OnMouseWheel "
     "GetIsKeyboardListener OnKeyDown OnKeyUp OnActiveStateChanged Serialize RenderPost "
     "ExtendPropertyMap"},
    {"SimpleCamera", "morvex::SimpleCamera", "Camera IKeyboardListener IMouseListener", 1, "", "", "", 2,
     "SetMode GetMode ActivatePanMode ActivateRotateMode GetIsKeyboardListener OnKeyDown OnKeyUp "
     "GetIsMouseListener OnMouseMove OnMouseButtonUp OnMouseButtonDown OnMouseWheel "
     "OnActiveStateChanged ExtendPropertyMap ExtendSlotMap"},
    {"Color", "morvex::Color", "SceneItem", 1, "", "", "", 0,
     "GetColor SetColor Render ResetRendererState ExtendPropertyMap"},
    {"ClearColor", "morvex::ClearColor", "SceneItem", 1, "", "", "", 0,
     "GetColor SetColor Render ResetRendererState ExtendPropertyMap"},
    {"Group", "morvex::Group", "BranchSceneItem", 1, "", "", "", 0, "Render"},
    {"Light", "morvex::Light", "", 1, "positionChanged_", "", "", 3,
     "GetLightType SetLightType GetLightId SetLightId GetOn SetOn ToggleOnOff SetPosition "
     "GetPosition SetSpotlightDirection GetSpotlightDirection GetAmbient SetAmbient GetDiffuse "
     "SetDiffuse GetSpecular SetSpecular GetAttenuation SetAttenuation GetSpotlightCutOffAngle "
     "SetSpotlightCutOffAngle GetSpotlightExponent SetSpotlightExponent SeperateSpecularColour "
     "OnSignalConnectedToSlot RenderPickable GetApplyMaterial ExtendPropertyMap ExtendSignalMap "
     "ExtendSlotMap"},
    {"Material", "morvex::Material", "BranchSceneItem", 1, "", "", "", 0,
     "Init GetIsTransparent SetIsTransparent SetDiffuseTextureName GetDiffuseTextureName "
     "GetDiffuseTexture HasDiffuseTexture SetShader GetShader Render ResetRendererState "
     "ExtendPropertyMap Serialize"},
    {"StateAttribute", "morvex::StateAttribute", "SceneItem", 1, "", "", "", 13,
     "GetStateType SetStateType GetStateValue SetStateValue ExtendPropertyMap Render"},
    {"SDK", "morvex::SDK", "IMouseListener IKeyboardListener IWindowListener", 0, "", "", "GetInstance", 0,
     "Initialise IsInitialised Destroy CreateSceneItem Load Save RegisterSceneItem ReleaseLater "
     "SetScene GetScene CreateFont CreateVertexBuffer Update GetSceneItemPluginManager "
     "RegisterFactory GetFactoryManager RegisterConverter GetConverterManager GetSystems "
     "OnMouseMove OnMouseButtonUp OnMouseButtonDown OnMouseWheel OnKeyDown OnKeyUp OnSize "
     "OnActiveStateChanged GetRenderer RegisterRendererCallbackPreRender "
     "UnRegisterRendererCallbackPreRender RegisterRendererCallbackPostRender "
     "UnRegisterRendererCallbackPostRender GetSceneSettings SetSceneSettings AddMouseListener "
     "AddKeyboardListener AddWindowListener AddListener RemoveListener"},
    {"Octree", "morvex::Octree", "", 3, "", "", "", 0,
     "Build GetCentre GetHalfWidth GetStopDepth GetRadius SetEnabled InsertObject "
     "FindAndRemoveObject ObjectMoved GetObjects GetChild Contains"},
    {"OctreeSceneItem", "morvex::OctreeSceneItem", "BranchSceneItem", 1, "", "", "", 2,
     "IsSceneManager SetEnabled GetEnabled Enable Disable ToggleEnableDisable SetStopDepth "
     "GetStopDepth SetOctreeType GetOctreeType GetOctree SetAutoBuild GetAutoBuild Build "
     "InsertObject RemoveObject SetDebug GetDebug SetDebugPickedOctants GetDebugPickedOctants "
     "OnSceneItemAboutToBeDestroyed OnSceneItemTransformChanged OnSceneItemEmbeddedItemAdded "
     "OnSceneItemEmbeddedItemRemoved SetDestroyOctreeCellsWhenEmpty "
     "GetDestroyOctreeCellsWhenEmpty Accept Serialize OnSceneLoaded Render ExtendPropertyMap "
     "ExtendSlotMap"},
};

// The module's functions, in the order of its function array.
const char kFunctions[] =
    "SceneItem_Unserialize AbstractComponent_Unserialize CastSceneItemToAnimation "
    "CastSceneItemToAnimationGroup Mouse_GetInstance Keyboard_GetInstance CastSceneItemToArcBall "
    "CastSceneItemToBlendFunction __lt decomposeTRS CastSceneItemToScript Transform_ToMatrix4 "
    "Transform_FromMatrix4 CastSceneItemToTransformSceneItem Box_Sum Sphere_Sum "
    "Face_GenerateNormal Face_LineTest MeshManager_GetInstance CastSceneItemToMeshBatch "
    "CastSceneItemToMeshInstance CastSceneItemToBoxSceneItem CastSceneItemToPlaneSceneItem "
    "CastSceneItemToSphereSceneItem CastSceneItemToCircle Plane_DistanceFromPoint "
    "CastSceneItemToCamera CastSceneItemToFirstPersonCamera CastSceneItemToSimpleCamera "
    "CastSceneItemToColor CastSceneItemToClearColor CastSceneItemToGroup CastSceneItemToLight "
    "CastSceneItemToMaterial CastSceneItemToStateAttribute SDK_GetInstance "
    "CastSceneItemToOctreeSceneItem";

// The module's constants in array order. In a family each name takes the
// value after the previous one's, the first that of `first`; "NAME=v" sets v.
struct ConstantFamily {
  const char* prefix;
  int first;
  const char* names;
  const char* text;  // non-null: one string constant named `prefix`
};

const ConstantFamily kConstants[] = {
    {"PLATFORM_", 1, "WIN32 MACOS LINUX", nullptr},
    {"", 255, "MAX_PATH", nullptr},
    {"PATH_SEPERATOR", 0, "", "/"},
    {"SceneItemType_", 0,
     "ArcBall Camera FragmentShader Light Material ShaderProgram Sphere StateAttribute Texture "
     "Transform VertexShader BoxSceneItem Group Undefined Extension ClearColor AnimationGroup "
     "BlendFunction FrameCounter Viewport FirstPersonCamera DrawPixels LightModel Animation "
     "PolygonMode CullFace Plane MeshInstance Keyboard SimpleCamera ShadeModel RenderOrder Octree "
     "ProximitySensor RenderPass DepthFunction Color LineWidth PolygonOffset Circle Script "
     "GoochShader CellShader Text TextInWorld Rectangle CheckerboardShader MeshBatch Billboard "
     "Cone TextureInstance Cylinder EditorCamera GeometryShader PrefabricatedScene SimpleShader "
     "Axis Max",
     nullptr},
    {"AbstractProperty_", 0,
     "UNDEFINED BOOL ENUM FILE_PATH FLOAT INT MATRIX4 QUATERNION RGB RGBA STRING TRANSFORM VECTOR3 VECTOR4 MESH "
     "SCENE_ITEM_DERIVED TEXTURE VECTOR2 PICKABLE_SCENE_ITEM_DERIVED Void DOUBLE",
     nullptr},
    {"AbstractSceneItemFactory_", 1, "IsBranch IsPickableSceneItem", nullptr},
    {"Animation_", 0,
     "PlaybackState_Started PlaybackState_Stopped PlaybackState_Paused InterpolationMethod_Linear=0 "
     "InterpolationMethod_Spherical InterpolationMethod_None Loop=0 StopOnCompleted",
     nullptr},
    {"Mouse_", 0, "UNDEFINED LEFT RIGHT MIDDLE", nullptr},
    {"Keyboard_", 0,
     "UNDEFINED LBUTTON RBUTTON CANCEL MBUTTON BACK TAB CLEAR RETURN SHIFT CONTROL MENU PAUSE "
     "CAPITAL ESCAPE SPACE PRIOR NEXT END HOME LEFT UP RIGHT DOWN SELECT PRINT EXECUTE SNAPSHOT "
     "INSERT DELETE_KEY HELP A B C D E F G H I J K L M N O P Q R S T U V W X Y Z NUMPAD0 NUMPAD1 "
     "NUMPAD2 NUMPAD3 NUMPAD4 NUMPAD5 NUMPAD6 NUMPAD7 NUMPAD8 NUMPAD9 MULTIPLY ADD SEPARATOR "
     "SUBTRACT DECIMAL DIVIDE F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 F13 F14 F15 F16 F17 F18 F19 "
     "F20 F21 F22 F23 F24 NUMLOCK SCROLL KEYCOUNT",
     nullptr},
    {"IODevice_", 0, "ReadOnly WriteOnly ReadWrite", nullptr},
    {"BlendFunction_", 0,
     "Zero One DestinationColor SourceColor OneMinusDestinationColor OneMinusSourceColor SourceAlpha "
     "OneMinusSourceAlpha DestinationAlpha OneMinusDestinationAlpha SourceAlphaSaturate",
     nullptr},
    {"", 0, "ProjectionMatrix ViewMatrix WorldMatrix WorldViewMatrix", nullptr},
    {"Script_", 0, "RunOnce RunAlways Manual", nullptr},
    {"VTX_", 1, "XYZ NORM=2 RGB=4 UVW=8 UVW2=22 UVW3=50 XYZ_NORM=3 XYZ_RGB=5 XYZ_UVW=9 XYZ_NORM_UVW=11", nullptr},
    {"Plane_", 0, "In Out Intersects", nullptr},
    {"SimpleCamera_", 0, "Pan Rotate", nullptr},
    {"Light_", 0, "Directional Positional Spotlight", nullptr},
    {"StateAttribute_", 0,
     "StateType_UNDEFINED StateType_DEPTH_TEST StateType_LIGHTING StateType_TEXTURE_2D StateType_BLENDING "
     "StateType_CULLING StateType_SELECTION StateType_POLYGON_OFFSET_FILL StateType_POLYGON_OFFSET_LINE "
     "StateType_POLYGON_OFFSET_POINT StateValue_ENABLED=0 StateValue_DISABLED StateValue_UNDEFINED",
     nullptr},
    {"OctreeSceneItem_", 0, "Static Dynamic", nullptr},
};

// Every overloaded name, with its number of variants.
struct ExpectedDispatcher {
  const char* name;
  int variants;
};

const ExpectedDispatcher kDispatchers[] = {
    {"AbstractComponent_GetPropertyByName", 2},
    {"AbstractComponent_GetPropertyValueByName", 13},
    {"AbstractComponent_GetSlotByName", 2},
    {"AbstractComponent_SetPropertyValueByName", 13},
    {"AnimationGroup_UseShortestPath", 2},
    {"Animation_Start", 2},
    {"Animation_UseShortestPath", 2},
    {"Archive_IsLoading", 2},
    {"BoundedObject_SetBoundingBox", 3},
    {"BoundedObject_SetBoundingSphere", 2},
    {"BoxSceneItem_Init", 3},
    {"Box_Init", 3},
    {"Box_LineTest", 2},
    {"BranchSceneItem_Accept", 4},
    {"BranchSceneItem_InsertChildAtIndex", 2},
    {"BranchSceneItem_RemoveChild", 2},
    {"Light_SeperateSpecularColour", 2},
    {"MeshManager_Remove", 2},
    {"Mesh_Attach", 2},
    {"Mesh_Compile", 2},
    {"Octree_FindAndRemoveObject", 2},
    {"Octree_SetEnabled", 2},
    {"PickableSceneItem_GetWorldMatrix", 2},
    {"PickableSceneItem_GetWorldMatrixInverse", 2},
    {"Plane_DistanceFromPoint", 2},
    {"PrefabricatedMesh_GetMesh", 2},
    {"SDK_CreateFont", 2},
    {"SDK_CreateSceneItem", 4},
    {"SceneItem_Accept", 4},
    {"SceneItem_BlockSignals", 2},
    {"SceneItem_Find", 6},
    {"SceneItem_GetPropertyByName", 2},
    {"SceneItem_GetPropertyValueByName", 13},
    {"SceneItem_GetSignalByName", 2},
    {"SceneItem_GetSlotByName", 2},
    {"SceneItem_InsertChildAtIndex", 2},
    {"SceneItem_Remove", 3},
    {"SceneItem_RemoveChild", 2},
    {"SceneItem_SetPropertyValueByName", 13},
    {"Sphere_Center", 2},
    {"Sphere_Radius", 2},
    {"Transform_Orientation", 3},
    {"Transform_Position", 3},
    {"Transform_Scale", 3},
    {"Transform_ToMatrix4", 2},
    {"Vertex_Colour", 3},
    {"Vertex_Normal", 3},
    {"Vertex_Position", 3},
    {"Vertex_Type", 3},
    {"Vertex_UVW", 3},
    {"Vertex_UVW2", 3},
    {"Vertex_UVW3", 3},
};

// The constructors with several forms, their prototypes in message order.
struct ExpectedConstructor {
  const char* name;
  std::vector<std::string> prototypes;
};

const ExpectedConstructor kConstructors[] = {
    {"string", {"std::string::string()", "std::string::string(char const *)"}},
    {"FilePathProperty",
     {"morvex::FilePathProperty::FilePathProperty(std::tstring const &)",
      "morvex::FilePathProperty::FilePathProperty(std::tstring const &,morvex::FilePathProperty::GetterDelegate const "
      "&,morvex::FilePathProperty::SetterDelegate const &,std::tstring const &)"}},
    {"VoidSlotForSceneItem",
     {"morvex::VoidSlotForSceneItem::VoidSlotForSceneItem(morvex::SceneItem *,std::tstring const "
      "&,morvex::VoidSlotForSceneItem::SlotDelegate const &,bool)",
      "morvex::VoidSlotForSceneItem::VoidSlotForSceneItem(morvex::SceneItem *,std::tstring const "
      "&,morvex::VoidSlotForSceneItem::SlotDelegate const &)"}},
    {"VoidSlot",
     {"morvex::VoidSlot::VoidSlot(std::tstring const &,morvex::VoidSlot::SlotDelegate const &,bool)",
      "morvex::VoidSlot::VoidSlot(std::tstring const &,morvex::VoidSlot::SlotDelegate const &)"}},
    {"AbstractComponent",
     {"morvex::AbstractComponent::AbstractComponent()",
      "morvex::AbstractComponent::AbstractComponent(morvex::AbstractComponent const &)"}},
    {"TargetSerialiser",
     {"morvex::TargetSerialiser::TargetSerialiser(morvex::Animation &,int,std::tstring const &)",
      "morvex::TargetSerialiser::TargetSerialiser(morvex::TargetSerialiser const &)"}},
    {"Transform",
     {"morvex::Transform::Transform()",
      "morvex::Transform::Transform(morvex::Vector3 const &,morvex::Quaternion const &,morvex::Vector3 const &)",
      "morvex::Transform::Transform(morvex::Quaternion const &,morvex::Vector3 const &)",
      "morvex::Transform::Transform(morvex::Transform const &)"}},
    {"Box",
     {"morvex::Box::Box()", "morvex::Box::Box(morvex::Box const &)",
      "morvex::Box::Box(morvex::Vector3 const &,morvex::Vector3 const &)",
      "morvex::Box::Box(morvex::Vector3 const &,float)", "morvex::Box::Box(float,float,float)"}},
    {"BoundingBox",
     {"morvex::BoundingBox::BoundingBox()",
      "morvex::BoundingBox::BoundingBox(morvex::Vector3 const &,morvex::Vector3 const &)",
      "morvex::BoundingBox::BoundingBox(morvex::Vector3 const &,float)",
      "morvex::BoundingBox::BoundingBox(morvex::BoundingBox const &)",
      "morvex::BoundingBox::BoundingBox(morvex::Box const &)"}},
    {"Sphere",
     {"morvex::Sphere::Sphere()", "morvex::Sphere::Sphere(morvex::Sphere const &)",
      "morvex::Sphere::Sphere(morvex::Vector3 const &,float)"}},
    {"BoundingSphere",
     {"morvex::BoundingSphere::BoundingSphere()",
      "morvex::BoundingSphere::BoundingSphere(morvex::BoundingSphere const &)",
      "morvex::BoundingSphere::BoundingSphere(morvex::Vector3 const &,float)",
      "morvex::BoundingSphere::BoundingSphere(morvex::Sphere const &)"}},
    {"BoundedObject",
     {"morvex::BoundedObject::BoundedObject()", "morvex::BoundedObject::BoundedObject(morvex::BoundedObject const &)"}},
    {"Face",
     {"morvex::Face::Face()", "morvex::Face::Face(unsigned int,unsigned int,unsigned int)",
      "morvex::Face::Face(morvex::Face const &)"}},
    {"FaceIterator",
     {"morvex::FaceIterator::FaceIterator(morvex::VertexBuffer &)",
      "morvex::FaceIterator::FaceIterator(morvex::FaceIterator const &)"}},
    {"Vertex",
     {"morvex::Vertex::Vertex()", "morvex::Vertex::Vertex(morvex::Vertex const &)",
      "morvex::Vertex::Vertex(morvex::VertexType const,morvex::Vector3 const &,morvex::Vector3 const &,morvex::Vector3 "
      "const &,morvex::Vector3 const &)"}},
    {"VertexIterator",
     {"morvex::VertexIterator::VertexIterator(morvex::VertexBuffer &)",
      "morvex::VertexIterator::VertexIterator(morvex::VertexIterator const &)"}},
    {"Plane",
     {"morvex::Plane::Plane()", "morvex::Plane::Plane(morvex::Plane const &)",
      "morvex::Plane::Plane(morvex::Vector3 const &,float)",
      "morvex::Plane::Plane(morvex::Vector3 const &,morvex::Vector3 const &,morvex::Vector3 const &)"}},
    {"Frustum", {"morvex::Frustum::Frustum()", "morvex::Frustum::Frustum(morvex::Frustum const &)"}},
    {"Octree",
     {"morvex::Octree::Octree()", "morvex::Octree::Octree(morvex::Vector3 const &,float,int,morvex::Octree *)",
      "morvex::Octree::Octree(morvex::Vector3 const &,float,int)"}},
};

// The class-less types scripts meet, by the pretty names their messages
// show; a record with several spellings lists them all in this order.
struct ExpectedClassless {
  const char* pretty;
  // Where other modules must merge with the record by this name.
  const char* mangled = nullptr;
};

const ExpectedClassless kClassless[] = {
    {"BOOL *|INT32 *|int *|INT *|INT_PTR *|LONG32 *"},
    {"Components *"},
    {"FCHAR *|morvex::VertexType *|unsigned char *|UCHAR *|BYTE *|TBYTE *|UINT8 *|BOOLEAN *"},
    {"FLOAT *|float *"},
    {"SceneRenderer::Callback *"},
    {"SimpleShader *"},
    {"TextureInstance *"},
    {"UINT32 *|DWORD32 *|UINT *|unsigned int *|UINT_PTR *|ULONG32 *"},
    {"bool *"},
    {"glm::mat3 *"},
    {"glm::mat4 *|morvex::Matrix4 *"},
    {"glm::quat *|morvex::Quaternion *"},
    {"glm::vec3 *|morvex::Vector3 *", "_p_glm__vec3"},
    {"glm::vec4 *|morvex::Vector4 *"},
    {"morvex::AbstractComponentFactory *"},
    {"morvex::AbstractEnumProperty::ENUM_NAME_VALUES *|std::map< std::string,int > *"},
    {"morvex::AbstractSignal::Slots *|std::vector< AbstractSlot * > *"},
    {"morvex::Archive::Version *"},
    {"morvex::FilePathProperty::GetterDelegate *", "_p_Delegate0T_std__string_const_R_t"},
    {"morvex::FilePathProperty::SetterDelegate *", "_p_Delegate1T_std__string_const_R_void_t"},
    {"morvex::Font *"},
    {"morvex::Font::Type *"},
    {"morvex::IRenderer *"},
    {"morvex::Mesh **"},
    {"morvex::Mouse::Point *"},
    {"morvex::PROPERTIES *|std::vector< morvex::AbstractProperty * > *"},
    {"morvex::PickableSceneItem **"},
    {"morvex::Picker::Type *"},
    {"morvex::RCPtr< morvex::SceneItem > *", "_p_morvex__RCPtrT_morvex__SceneItem_t"},
    {"morvex::SDK::SceneItemEventListener *"},
    {"morvex::SDK::SceneSettings *"},
    {"morvex::SDK::Settings *"},
    {"morvex::SDK::Systems *|std::vector< AbstractSystem * > *"},
    {"morvex::SceneItem **"},
    {"morvex::SceneItemConverter *"},
    {"morvex::SceneItemConverterManager *"},
    {"morvex::SceneItemPluginManager *"},
    {"morvex::SceneItems *|std::vector< morvex::SceneItem * > *|morvex::Octree::Objects *"},
    {"morvex::Signals *|std::vector< morvex::AbstractSignal * > *"},
    {"morvex::Slots *|std::vector< morvex::AbstractSlot * > *"},
    {"morvex::TypedSceneItemSignal< morvex::SceneItem & > *|morvex::SceneItemSignalForSceneItem *"},
    {"morvex::Vector2 *|glm::vec2 *"},
    {"morvex::TypedSceneItemSignal< Vector3 const & > *|morvex::TypedSceneItemSignal< morvex::Vector3 const & > "
     "*|morvex::Vector3SignalForSceneItem *"},
    {"morvex::VertexBuffer *"},
    {"morvex::VoidSlotForSceneItem::SlotDelegate *|morvex::VoidSlot::SlotDelegate *|Delegate0< > *",
     "_p_Delegate0T_void_t"},
    {"morvex::doubleSignalForSceneItem *"},
    // The enumerations the declarations name: scripts pass them as numbers.
    {"morvex::SceneItemType *", "_p_morvex__SceneItemType"},
    {"morvex::AbstractProperty::Type *", "_p_morvex__AbstractProperty__Type"},
    {"morvex::Keyboard::Key *", "_p_morvex__Keyboard__Key"},
    {"morvex::Mouse::ButtonEnum *", "_p_morvex__Mouse__ButtonEnum"},
    {"morvex::Script::RunMode *", "_p_morvex__Script__RunMode"},
    {"morvex::IODevice::OpenMode *", "_p_morvex__IODevice__OpenMode"},
    {"morvex::Animation::PlaybackState *", "_p_morvex__Animation__PlaybackState"},
    {"morvex::Animation::InterpolationMethod *", "_p_morvex__Animation__InterpolationMethod"},
    {"morvex::Animation::Behaviour *", "_p_morvex__Animation__Behaviour"},
    {"morvex::SimpleCamera::Mode *", "_p_morvex__SimpleCamera__Mode"},
    {"morvex::Plane::IntersectionResult *", "_p_morvex__Plane__IntersectionResult"},
    {"morvex::Light::LightType *", "_p_morvex__Light__LightType"},
    {"morvex::StateAttribute::StateType *", "_p_morvex__StateAttribute__StateType"},
    {"morvex::StateAttribute::StateValue *", "_p_morvex__StateAttribute__StateValue"},
    {"morvex::BlendFunction::Factor *", "_p_morvex__BlendFunction__Factor"},
    {"morvex::OctreeSceneItem::Type *", "_p_morvex__OctreeSceneItem__Type"},
    {"std::function< bool (morvex::SceneItem &) > *", "_p_std__functionT_bool_fmorvex__SceneItem_RF_t"},
    {"std::function< void (morvex::SceneItem &) > *"},
    {"std::unordered_set< morvex::SceneItem * > *"},
    {"uint8_t *", "_p_uint8_t"},
};

std::vector<std::string> Words(const char* text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

const ExpectedClass* FindExpected(const std::string& name) {
  for (const ExpectedClass& c : kClasses)
    if (name == c.name) return &c;
  return nullptr;
}

std::string Mangled(const std::string& native) {
  std::string out = "_p_";
  for (size_t i = 0; i < native.size(); ++i) {
    if (native.compare(i, 2, "::") == 0) {
      out += "__";
      ++i;
    } else {
      out += native[i];
    }
  }
  return out;
}

struct Report {
  std::vector<std::string> faults;

  void Missing(const std::string& what, const std::string& name) { faults.push_back(what + ": missing " + name); }
  // Names missing or extra, then the first place where the order differs.
  void Sequence(const std::string& what, const std::vector<std::string>& expected,
                const std::vector<std::string>& actual) {
    const std::set<std::string> want(expected.begin(), expected.end()), have(actual.begin(), actual.end());
    std::vector<std::string> a, b;
    for (const std::string& e : expected) {
      if (have.count(e))
        a.push_back(e);
      else
        Missing(what, e);
    }
    for (const std::string& e : actual) {
      if (want.count(e))
        b.push_back(e);
      else
        faults.push_back(what + ": extra " + e);
    }
    std::map<std::string, int> seen;
    for (const std::string& e : actual)
      if (++seen[e] == 2) faults.push_back(what + ": twice " + e);
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      if (a[i] != b[i]) {
        faults.push_back(what + ": " + b[i] + " where " + a[i] + " belongs");
        break;
      }
    }
  }
  void Expect(bool holds, const std::string& fault) {
    if (!holds) faults.push_back(fault);
  }
  std::string Faults() const {
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    return all;
  }
};

struct Constant {
  std::string name;
  double value;
  const char* text;
};

std::vector<Constant> ExpectedConstants() {
  std::vector<Constant> all;
  for (const ConstantFamily& f : kConstants) {
    if (f.text) {
      all.push_back({f.prefix, 0, f.text});
      continue;
    }
    int next = f.first;
    for (std::string word : Words(f.names)) {
      const size_t eq = word.find('=');
      if (eq != std::string::npos) {
        next = std::stoi(word.substr(eq + 1));
        word.resize(eq);
      }
      all.push_back({f.prefix + word, static_cast<double>(next++), nullptr});
    }
  }
  return all;
}

class Conformance : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(lua_.Run("m = require 'morvexscript'"), "");
    list_ = &morvexlua::SharedTypeList(lua_.get());
    for (const morvexlua::ModuleContext* ctx : list_->modules)
      if (std::string(ctx->description->name) == "morvexscript") module_ = ctx->description;
    ASSERT_NE(module_, nullptr);
    for (const morvexlua::ClassRecord* const* c = module_->module.classes; *c; ++c) classes_.push_back(*c);
  }
  void TearDown() override { EXPECT_EQ(report_.Faults(), ""); }

  const morvexlua::ClassRecord* Bound(const std::string& name) const {
    for (const morvexlua::ClassRecord* c : classes_)
      if (name == c->name) return c;
    return nullptr;
  }
  // The error a call of `callee` with `count` nils raises ("" if none).
  std::string ErrorOf(const std::string& callee, int count) {
    std::string nils;
    for (int i = 0; i < count; ++i) nils += i ? ", nil" : "nil";
    return lua_.Eval("local ok, e = pcall(" + callee + ", " + nils + ") return not ok and e or nil");
  }

  morvex::testing::LuaState lua_;
  morvexlua::TypeList* list_ = nullptr;
  const morvexlua::ModuleDescription* module_ = nullptr;
  std::vector<const morvexlua::ClassRecord*> classes_;
  Report report_;
};

template <class Entry>
std::vector<std::string> Names(const Entry* entries) {
  std::vector<std::string> names;
  for (const Entry* e = entries; e && e->name; ++e) names.push_back(e->name);
  return names;
}

const std::string kOverloaded = "Wrong arguments for overloaded function '";
const std::string kPrototypes = "'\n  Possible C/C++ prototypes are:\n";

// The name and prototypes of an overload error; an empty name for another error.
std::pair<std::string, std::vector<std::string>> Overloads(const std::string& error) {
  const size_t at = error.find(kOverloaded);
  if (at == std::string::npos) return {};
  const size_t start = at + kOverloaded.size();
  const size_t end = error.find(kPrototypes, start);
  if (end == std::string::npos) return {};
  std::vector<std::string> prototypes;
  std::istringstream lines(error.substr(end + kPrototypes.size()));
  for (std::string line; std::getline(lines, line);)
    prototypes.push_back(line.rfind("    ", 0) == 0 ? line.substr(4) : "(badly indented) " + line);
  return {error.substr(start, end - start), prototypes};
}

TEST_F(Conformance, ClassesInOrderWithTheirMembers) {
  std::vector<std::string> expected, actual;
  for (const ExpectedClass& c : kClasses) expected.push_back(c.name);
  for (const morvexlua::ClassRecord* c : classes_) actual.push_back(c->name);
  report_.Sequence("classes", expected, actual);
  size_t methods = 0, attributes = 0, metamethods = 0, statics = 0, constants = 0;
  for (const morvexlua::ClassRecord* c : classes_) {
    methods += Names(c->methods).size();
    attributes += Names(c->attributes).size();
    metamethods += Names(c->metamethods).size();
    statics += Names(c->statics.functions).size();
    constants += Names(c->statics.constants).size();
  }
  std::printf(
      "%zu of 75 classes; %zu of 789 methods, %zu of 33 attributes, %zu of 4 metamethods, %zu of 13 statics, "
      "%zu of 175 static constants\n",
      classes_.size(), methods, attributes, metamethods, statics, constants);

  for (const ExpectedClass& row : kClasses) {
    const morvexlua::ClassRecord* cls = Bound(row.name);
    if (!cls) continue;
    const std::string name = row.name;
    const morvexlua::TypeRecord* own = list_->FindMangled(cls->typeNames[0]);
    report_.Expect(own && own->cls == cls, name + ": its own type record has another class");
    report_.Expect(own && own->pretty && std::string(own->pretty).rfind(row.native + std::string(" *"), 0) == 0,
                   name + ": wraps " + (own && own->pretty ? own->pretty : "nothing") + ", not " + row.native);

    std::vector<std::string> bases, baseNames, registered;
    for (const std::string& b : Words(row.bases)) {
      bases.push_back(b);
      const ExpectedClass* base = FindExpected(b);
      baseNames.push_back(base ? std::string(base->native) + " *" : b);
    }
    std::vector<std::string> declared;
    for (const char* const* b = cls->baseNames; b && *b; ++b) declared.push_back(*b);
    report_.Expect(declared == baseNames, name + ": its record names other bases");
    std::istringstream seen(lua_.Eval("local out = {} for _, b in ipairs(debug.getregistry().SWIG['" + name +
                                      "']['.bases']) do out[#out + 1] = b['.type'] end return table.concat(out, ' ')"));
    for (std::string b; seen >> b;) registered.push_back(b);
    report_.Sequence(name + " bases", bases, registered);

    report_.Sequence(name + " methods", Words(row.methods), Names(cls->methods));
    report_.Sequence(name + " attributes", Words(row.attributes), Names(cls->attributes));
    for (const morvexlua::AttributeEntry* a = cls->attributes; a && a->name; ++a)
      report_.Expect(a->getter && a->setter, name + "." + a->name + ": not both readable and assignable");
    report_.Sequence(name + " metamethods", Words(row.metamethods), Names(cls->metamethods));
    report_.Sequence(name + " statics", Words(row.statics), Names(cls->statics.functions));
    report_.Expect(cls->statics.attributes == nullptr || cls->statics.attributes->name == nullptr,
                   name + ": has static attributes");

    // Its static constants are the module's prefixed ones, without the prefix.
    const std::string prefix = name + "_";
    std::vector<std::string> wanted, got;
    std::map<std::string, double> values;
    for (const Constant& c : ExpectedConstants()) {
      if (c.name.rfind(prefix, 0) != 0) continue;
      wanted.push_back(c.name.substr(prefix.size()));
      values[wanted.back()] = c.value;
    }
    report_.Expect(static_cast<int>(wanted.size()) == row.constants,
                   name + ": the expected table gives other static constants");
    for (const morvexlua::ConstantEntry* c = cls->statics.constants; c && c->name; ++c) {
      got.push_back(c->name);
      if (values.count(c->name) && (c->text || c->number != values[c->name]))
        report_.faults.push_back(name + "." + c->name + ": value " + std::to_string(c->number));
    }
    report_.Sequence(name + " static constants", wanted, got);

    // Its static table also offers the statics of its bases.
    std::vector<std::string> above = Words(row.bases);
    for (size_t i = 0; i < above.size(); ++i) {
      const ExpectedClass* base = FindExpected(above[i]);
      for (const std::string& b : Words(base->bases)) above.push_back(b);
      std::vector<std::string> inherited = Words(base->statics);
      for (const Constant& c : ExpectedConstants())
        if (c.name.rfind(above[i] + "_", 0) == 0) inherited.push_back(c.name.substr(above[i].size() + 1));
      for (const std::string& member : inherited)
        report_.Expect(lua_.Eval("return m['" + name + "']['" + member + "'] ~= nil and 'yes' or 'no'") == "yes",
                       name + ": lacks " + above[i] + "'s static " + member);
    }
  }
}

TEST_F(Conformance, ConstructorsAndTheirForms) {
  size_t constructible = 0, forms = 0, dispatched = 0;
  for (const morvexlua::ClassRecord* cls : classes_) {
    if (!cls->constructor) continue;
    ++constructible;
    const size_t listed = Overloads(ErrorOf("m['" + std::string(cls->name) + "']", 9)).second.size();
    forms += listed ? listed : 1;
    dispatched += listed ? 1 : 0;
  }
  std::printf("%zu of 55 constructible classes, %zu of 90 forms, %zu of 19 by dispatcher\n", constructible, forms,
              dispatched);
  for (const ExpectedClass& row : kClasses) {
    const morvexlua::ClassRecord* cls = Bound(row.name);
    if (!cls) continue;
    const std::string name = row.name;
    report_.Expect(lua_.Eval("return rawget(m, 'new_" + name + "') == nil and 'none' or 'some'") == "none",
                   "new_" + name + " is a key of the module table");
    const bool callable = lua_.Eval("return getmetatable(m['" + name + "']).__call ~= nil and 'yes' or 'no'") == "yes";
    report_.Expect(callable == (row.forms > 0),
                   name + ": its class table " + (callable ? "can" : "cannot") + " be called");
    if (row.forms == 0) {
      report_.Expect(cls->constructor == nullptr, name + ": has a constructor");
      continue;
    }
    if (!cls->constructor) {
      report_.faults.push_back(name + ": has no constructor");
      continue;
    }
    // No constructor takes nine arguments: the error tells the forms.
    const std::string error = ErrorOf("m['" + name + "']", 9);
    const auto overloads = Overloads(error);
    if (row.forms == 1) {
      const std::string native = row.native;
      const std::string qualified = native + "::" + native.substr(native.rfind(':') + 1);
      report_.Expect(overloads.first.empty() && error.find("Error in " + qualified + " expected ") != std::string::npos,
                     name + ": one form expected, the constructor says: " + error);
      continue;
    }
    const ExpectedConstructor* forms = nullptr;
    for (const ExpectedConstructor& c : kConstructors)
      if (name == c.name) forms = &c;
    if (!forms || static_cast<int>(forms->prototypes.size()) != row.forms) {
      report_.faults.push_back(name + ": the expected table disagrees on its forms");
      continue;
    }
    report_.Expect(overloads.first == "new_" + name, name + ": no dispatcher over its forms: " + error);
    report_.Sequence(name + " constructor forms", forms->prototypes, overloads.second);
  }
}

TEST_F(Conformance, ModuleFunctionsInArrayOrder) {
  const std::vector<std::string> functions = Names(module_->module.functions);
  report_.Sequence("module functions", Words(kFunctions), functions);
  std::printf("%zu of 37 module functions\n", functions.size());
  for (const std::string& f : functions)
    report_.Expect(lua_.Eval("return type(m['" + f + "'])") == "function", "module function " + f + " unreachable");
  // The statics of the class tables are the module's flattened functions.
  for (const ExpectedClass& row : kClasses) {
    if (!Bound(row.name)) continue;
    for (const std::string& s : Words(row.statics)) {
      const std::string flat = std::string(row.name) + "_" + s;
      report_.Expect(lua_.Eval("return type(m['" + std::string(row.name) + "']['" + s + "'])") == "function" &&
                         std::count(functions.begin(), functions.end(), flat) == 1,
                     row.name + std::string(".") + s + " without the module function " + flat);
    }
  }
}

TEST_F(Conformance, ModuleConstantsWithTheirValues) {
  std::vector<std::string> expected, actual;
  const std::vector<Constant> constants = ExpectedConstants();
  for (const Constant& c : constants) expected.push_back(c.name);
  actual = Names(module_->module.constants);
  report_.Sequence("module constants", expected, actual);
  std::printf("%zu of 252 module constants\n", actual.size());
  lua_State* L = lua_.get();
  lua_getglobal(L, "m");
  for (const Constant& c : constants) {
    const int type = lua_getfield(L, -1, c.name.c_str());
    if (type == LUA_TNIL) {
      lua_pop(L, 1);
      continue;
    }
    if (c.text) {
      report_.Expect(type == LUA_TSTRING && std::string(lua_tostring(L, -1)) == c.text, c.name + ": other text");
    } else if (type != LUA_TNUMBER || lua_isinteger(L, -1) || lua_tonumber(L, -1) != c.value) {
      report_.faults.push_back(c.name + ": not the float " + std::to_string(c.value) + " but " +
                               luaL_tolstring(L, -1, nullptr));
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

TEST_F(Conformance, OverloadDispatchers) {
  // No member or function takes twelve arguments: a dispatcher answers with
  // its overload error, any other wrapper with its count error.
  std::vector<std::string> expected;
  std::map<std::string, int> variants;
  for (const ExpectedDispatcher& d : kDispatchers) {
    expected.push_back(d.name);
    variants[d.name] = d.variants;
  }
  std::vector<std::string> found;
  auto probe = [&](const std::string& callee, const std::string& name) {
    const auto overloads = Overloads(ErrorOf(callee, 12));
    if (overloads.first.empty()) return;
    report_.Expect(overloads.first == name, name + ": its dispatcher calls itself " + overloads.first);
    found.push_back(name);
    if (variants.count(name))
      report_.Expect(static_cast<int>(overloads.second.size()) == variants[name],
                     name + ": " + std::to_string(overloads.second.size()) + " variants");
  };
  for (const morvexlua::ClassRecord* cls : classes_)
    for (const std::string& method : Names(cls->methods))
      probe("debug.getregistry().SWIG['" + std::string(cls->name) + "']['.fn']['" + method + "']",
            std::string(cls->name) + "_" + method);
  for (const std::string& f : Names(module_->module.functions)) probe("m['" + f + "']", f);
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  report_.Sequence("dispatchers", expected, found);
  std::printf("%zu of 52 dispatchers\n", found.size());
}

TEST_F(Conformance, TypeRecordsAndUpCasts) {
  std::set<std::string> expectedClasses;
  for (const ExpectedClass& c : kClasses) expectedClasses.insert(c.name);
  std::vector<std::string> withClass;
  for (int i = 0; i < module_->typeCount; ++i)
    if (module_->types[i].cls) withClass.push_back(module_->types[i].cls->name);
  std::sort(withClass.begin(), withClass.end());
  report_.Sequence("types with a class", std::vector<std::string>(expectedClasses.begin(), expectedClasses.end()),
                   withClass);
  for (const ExpectedClassless& row : kClassless) {
    const std::string pretty = row.pretty;
    const morvexlua::TypeRecord* record = list_->FindByName(pretty.substr(0, pretty.find('|')).c_str());
    if (!record) {
      report_.faults.push_back("class-less types: missing " + pretty);
    } else if (record->cls || (pretty.find('|') != std::string::npos && pretty != record->pretty)) {
      report_.faults.push_back("class-less types: " + pretty + " is the record " +
                               (record->pretty ? record->pretty : record->mangled) +
                               (record->cls ? std::string(" of class ") + record->cls->name : ""));
    }
    if (record && row.mangled && std::string(row.mangled) != record->mangled)
      report_.faults.push_back("class-less types: " + pretty + " is named " + record->mangled + ", not " + row.mangled);
  }
  // The total is given, not the list of the types wrappers name besides
  // those above, so it is measured rather than required.
  std::printf("type records: %d of 236\n", module_->typeCount);

  // Each class accepts every class below it through the registered bases;
  // the pointers to pointers to a scene item and to a pickable item accept
  // the pointers to pointers to theirs.
  std::map<std::string, std::vector<std::string>> below;
  std::function<void(const std::string&, const std::string&)> climb = [&](const std::string& base,
                                                                          const std::string& derived) {
    for (const std::string& b : Words(FindExpected(base)->bases)) {
      auto& list = below[b];
      if (std::find(list.begin(), list.end(), derived) == list.end()) list.push_back(derived);
      climb(b, derived);
    }
  };
  for (const ExpectedClass& c : kClasses) climb(c.name, c.name);
  std::vector<std::string> expected, actual;
  for (const auto& [base, derived] : below) {
    for (const std::string& d : derived) {
      expected.push_back(Mangled(FindExpected(base)->native) + " <- " + Mangled(FindExpected(d)->native));
      if (base == "SceneItem" || base == "PickableSceneItem")
        expected.push_back("_p_p_morvex__" + base + " <- _p_p_morvex__" + d);
    }
  }
  for (int i = 0; i < module_->castCount; ++i) {
    const morvexlua::UpCastEntry& cast = module_->casts[i];
    actual.push_back(std::string(module_->types[cast.target].mangled) + " <- " + module_->types[cast.source].mangled);
  }
  std::sort(expected.begin(), expected.end());
  std::sort(actual.begin(), actual.end());
  std::vector<std::string> missing;
  for (const std::string& e : expected)
    if (!std::binary_search(actual.begin(), actual.end(), e)) missing.push_back(e);
  for (const std::string& e : actual)
    if (!std::binary_search(expected.begin(), expected.end(), e)) report_.faults.push_back("up-casts: extra " + e);
  for (const std::string& e : missing) report_.faults.push_back("up-casts: missing " + e);
  // Every record's list holds the record itself.
  size_t entries = 0;
  for (int i = 0; i < module_->typeCount; ++i) {
    const morvexlua::TypeRecord* record = list_->FindMangled(module_->types[i].mangled);
    entries += record->casts.size();
    report_.Expect(std::any_of(record->casts.begin(), record->casts.end(),
                               [&](const morvexlua::CastEntry& e) { return e.source == record && !e.cast; }),
                   std::string(record->mangled) + ": its cast list lacks the record itself");
  }
  report_.Expect(entries == static_cast<size_t>(module_->typeCount + module_->castCount),
                 "cast entries: " + std::to_string(entries) + " for " + std::to_string(module_->typeCount) +
                     " types and " + std::to_string(module_->castCount) + " up-casts");
  std::printf("cast entries: %zu of 364, %d up-casts of 128\n", entries, module_->castCount);
}

}  // namespace
