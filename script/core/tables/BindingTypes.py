"""Types that the bindings name but bind no Lua class for (yet): scripts only
carry their objects around; and the core's value types, which scripts pass
as numbers and strings. Bound classes get their records from their own
tables."""

from bindgen import Type

FUNCTION_BOOL = "std::function< bool (morvex::SceneItem &) >"
FUNCTION_VOID = "std::function< void (morvex::SceneItem &) >"
ITEM_SET = "std::unordered_set< morvex::SceneItem * >"
SLOT_DELEGATE = "morvex::VoidSlotForSceneItem::SlotDelegate *|morvex::VoidSlot::SlotDelegate *|Delegate0< > *"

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
    Type("morvex::Archive::Version"),
    Type("morvex::Script::RunMode", kind="enum"),
    Type("morvex::IODevice::OpenMode", kind="enum"),
    Type("morvex::AbstractComponentFactory"),
    Type("morvex::Animation::PlaybackState", kind="enum"),
    Type("morvex::Animation::InterpolationMethod", kind="enum"),
    Type("morvex::Animation::Behaviour", kind="enum"),
    # Value classes of the core, carried by scripts as objects without class.
    Type("morvex::Vector2", cpp="glm::vec2", pretty="morvex::Vector2 *|glm::vec2 *", mangled="_p_glm__vec2", plain=True),
    Type("glm::vec3", pretty="glm::vec3 *|morvex::Vector3 *", plain=True),
    Type("glm::mat4", pretty="glm::mat4 *|morvex::Matrix4 *", plain=True),
    Type("glm::mat3", plain=True),
    Type("morvex::SceneItem *", cpp="morvex::SceneItem*", pretty="morvex::SceneItem **",
         mangled="_p_p_morvex__SceneItem", holds=True),
    Type("morvex::Mesh *", cpp="morvex::Mesh*", pretty="morvex::Mesh **", mangled="_p_p_morvex__Mesh"),
    Type("morvex::PickableSceneItem *", cpp="morvex::PickableSceneItem*", pretty="morvex::PickableSceneItem **",
         mangled="_p_p_morvex__PickableSceneItem", holds=True),
    Type("std::string::size_type", kind="unsigned", bits=64),
    # What the SDK hands out and takes back; scripts only carry these.
    Type("morvex::SDK::Settings"),
    Type("morvex::SDK::SceneSettings"),
    Type("morvex::SDK::Systems", pretty="morvex::SDK::Systems *|std::vector< AbstractSystem * > *"),
    Type("morvex::SDK::SceneItemEventListener"),
    Type("morvex::SceneItemConverter"),
    Type("morvex::SceneItemConverterManager"),
    Type("morvex::SceneItemPluginManager"),
    Type("SceneRenderer::Callback", cpp="morvex::SceneRenderer::Callback"),
    Type("morvex::Font"),
    Type("morvex::Font::Type"),
    Type("morvex::Mouse::Point"),
    # Handles of the property, signal and slot classes.
    Type("morvex::doubleSignalForSceneItem", mangled="_p_morvex__TypedSceneItemSignalT_double_t",
         pretty="morvex::TypedSceneItemSignal< double > *|morvex::doubleSignalForSceneItem *"),
    Type("morvex::RCPtr< morvex::SceneItem >", cpp="morvex::RCPtr<morvex::SceneItem>",
         mangled="_p_morvex__RCPtrT_morvex__SceneItem_t"),
    Type("morvex::AbstractSignal::Slots", pretty="morvex::AbstractSignal::Slots *|std::vector< AbstractSlot * > *"),
    Type("morvex::VoidSlot::SlotDelegate", mangled="_p_Delegate0T_void_t", pretty=SLOT_DELEGATE),
    Type("morvex::VoidSlotForSceneItem::SlotDelegate", mangled="_p_Delegate0T_void_t", pretty=SLOT_DELEGATE),
    # Typedefs of delegate templates: their records bear the template's
    # name, which every module naming the delegate shares.
    Type("morvex::FilePathProperty::GetterDelegate", mangled="_p_Delegate0T_std__string_const_R_t"),
    Type("morvex::FilePathProperty::SetterDelegate", mangled="_p_Delegate1T_std__string_const_R_void_t"),
    Type("morvex::AbstractEnumProperty::ENUM_NAME_VALUES",
         pretty="morvex::AbstractEnumProperty::ENUM_NAME_VALUES *|std::map< std::string,int > *"),
    # The lists of an item, and the other lists scripts hand around.
    Type("morvex::Components", pretty="Components *"),
    Type("morvex::PROPERTIES", pretty="morvex::PROPERTIES *|std::vector< morvex::AbstractProperty * > *"),
    Type("morvex::Signals", pretty="morvex::Signals *|std::vector< morvex::AbstractSignal * > *"),
    Type("morvex::Slots", pretty="morvex::Slots *|std::vector< morvex::AbstractSlot * > *"),
    Type(FUNCTION_BOOL, cpp="std::function<bool(morvex::SceneItem&)>",
         mangled="_p_std__functionT_bool_fmorvex__SceneItem_RF_t"),
    Type(FUNCTION_VOID, cpp="std::function<void(morvex::SceneItem&)>",
         mangled="_p_std__functionT_void_fmorvex__SceneItem_RF_t"),
    Type(ITEM_SET, cpp="std::unordered_set<morvex::SceneItem*>",
         mangled="_p_std__unordered_setT_morvex__SceneItem_p_t"),
]
