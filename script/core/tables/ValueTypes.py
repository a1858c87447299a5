"""The vector-math values, number pointers and other class-less types that
the pickable, mesh, maths, render-state and octree classes and the typed
property accessors name: scripts only carry their objects around (vectors
are made and read through Vector3Helper and Vector4Helper)."""

from bindgen import Type

SCENE_ITEMS = "morvex::SceneItems *|std::vector< morvex::SceneItem * > *|morvex::Octree::Objects *"

TYPES = [
    Type("morvex::Vector3", cpp="glm::vec3", mangled="_p_glm__vec3",
         pretty="glm::vec3 *|morvex::Vector3 *", plain=True),
    Type("morvex::Vector4", cpp="glm::vec4", mangled="_p_glm__vec4",
         pretty="glm::vec4 *|morvex::Vector4 *", plain=True),
    Type("morvex::Quaternion", cpp="glm::quat", mangled="_p_glm__quat",
         pretty="glm::quat *|morvex::Quaternion *", plain=True),
    Type("morvex::Matrix4", cpp="glm::mat4", mangled="_p_glm__mat4",
         pretty="glm::mat4 *|morvex::Matrix4 *", plain=True),
    Type("bool", kind="pointee", pretty="bool *"),
    Type("int", kind="pointee", pretty="BOOL *|INT32 *|int *|INT *|INT_PTR *|LONG32 *"),
    Type("float", kind="pointee", pretty="FLOAT *|float *"),
    Type("unsigned int", kind="pointee", pretty="UINT32 *|DWORD32 *|UINT *|unsigned int *|UINT_PTR *|ULONG32 *"),
    Type("unsigned char", kind="pointee",
         pretty="FCHAR *|morvex::VertexType *|unsigned char *|UCHAR *|BYTE *|TBYTE *|UINT8 *|BOOLEAN *"),
    Type("morvex::SceneItemSignalForSceneItem", mangled="_p_morvex__TypedSceneItemSignalT_morvex__SceneItem_R_t",
         pretty="morvex::TypedSceneItemSignal< morvex::SceneItem & > *|morvex::SceneItemSignalForSceneItem *"),
    Type("morvex::Vector3SignalForSceneItem", mangled="_p_morvex__TypedSceneItemSignalT_Vector3_const_R_t",
         pretty="morvex::TypedSceneItemSignal< Vector3 const & > *|morvex::TypedSceneItemSignal< morvex::Vector3 "
                "const & > *|morvex::Vector3SignalForSceneItem *"),
    Type("morvex::SceneItems", mangled="_p_std__vectorT_morvex__SceneItem_p_t", pretty=SCENE_ITEMS),
    Type("morvex::Octree::Objects", mangled="_p_std__vectorT_morvex__SceneItem_p_t", pretty=SCENE_ITEMS),
    Type("SimpleShader", cpp="morvex::SimpleShader"),
    Type("TextureInstance", cpp="morvex::TextureInstance"),
    Type("morvex::VertexBuffer"),
    Type("morvex::SceneSerialiser"),
    Type("morvex::Plane::IntersectionResult", kind="enum"),
    Type("morvex::Light::LightType", kind="enum"),
    Type("morvex::StateAttribute::StateType", kind="enum"),
    Type("morvex::StateAttribute::StateValue", kind="enum"),
    Type("morvex::BlendFunction::Factor", kind="enum"),
    Type("morvex::OctreeSceneItem::Type", kind="enum"),
]
