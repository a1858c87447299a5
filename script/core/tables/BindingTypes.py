"""Types that the bindings name but bind no Lua class for (yet): scripts only
carry their objects around; and the core's value types, which scripts pass
as numbers and strings. Bound classes get their records from their own
tables."""

from bindgen import Type

FUNCTION_BOOL = "std::function< bool (morvex::SceneItem &) >"
FUNCTION_VOID = "std::function< void (morvex::SceneItem &) >"
ITEM_SET = "std::unordered_set< morvex::SceneItem * >"

TYPES = [
    Type("std::tstring", kind="string", cpp="std::string"),
    Type("tstring", kind="string", cpp="std::string"),
    Type("morvex::VertexType", kind="unsigned", bits=8),
    Type("morvex::SceneItemType", kind="enum"),
    Type("morvex::AbstractProperty::Type", kind="enum"),
    Type("morvex::Keyboard::Key", kind="enum"),
    Type("morvex::Mouse::ButtonEnum", kind="enum"),
    Type("uint8_t"),
    Type("morvex::IRenderer"),
    Type("morvex::Archive"),
    Type("morvex::Transform"),
    Type("morvex::Mesh"),
    Type(FUNCTION_BOOL, cpp="std::function<bool(morvex::SceneItem&)>",
         mangled="_p_std__functionT_bool_fmorvex__SceneItem_RF_t"),
    Type(FUNCTION_VOID, cpp="std::function<void(morvex::SceneItem&)>",
         mangled="_p_std__functionT_void_fmorvex__SceneItem_RF_t"),
    Type(ITEM_SET, cpp="std::unordered_set<morvex::SceneItem*>",
         mangled="_p_std__unordered_setT_morvex__SceneItem_p_t"),
]

# Result classes of the cast functions whose own tables come later.
for name in ["Animation", "AnimationGroup", "ArcBall", "BlendFunction", "BoxSceneItem", "Camera", "Circle",
             "ClearColor", "Color", "FirstPersonCamera", "Light", "Material", "MeshBatch", "MeshInstance",
             "OctreeSceneItem", "PlaneSceneItem", "Script", "SimpleCamera", "SphereSceneItem",
             "StateAttribute"]:
    TYPES.append(Type("morvex::" + name))
