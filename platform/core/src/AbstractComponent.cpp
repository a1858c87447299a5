#include <morvex/AbstractComponent.h>

#include <morvex/Archive.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/Exception.h>
#include <morvex/SceneItem.h>
#include <morvex/Transform.h>

#include <type_traits>

#include "ComponentMaps.h"
#include "PropertyValues.h"

namespace morvex {

namespace {

const char* const kSourceFile = "AbstractComponent.cpp";

AbstractProperty* Lookup(AbstractComponent& c, const char* name) {
  return name == nullptr ? nullptr : c.GetPropertyByName(name);
}

template <class T>
void CopyAs(AbstractProperty* from, AbstractProperty* to) {
  T value{};
  bool got = false;
  if constexpr (std::is_pointer_v<T>)
    got = values::GetValue(from, &value);
  else
    got = values::GetValue(from, value);
  if (got) values::SetValue(to, value);
}

// Copied as the source's own type, so no number is narrowed on the way.
void CopyValue(AbstractProperty* from, AbstractProperty* to) {
  switch (from->GetType()) {
    case AbstractProperty::BOOL:
      return CopyAs<bool>(from, to);
    case AbstractProperty::INT:
    case AbstractProperty::ENUM:
      return CopyAs<int>(from, to);
    case AbstractProperty::FLOAT:
    case AbstractProperty::DOUBLE:
      return CopyAs<float>(from, to);
    case AbstractProperty::MATRIX4:
      return CopyAs<Matrix4>(from, to);
    case AbstractProperty::QUATERNION:
      return CopyAs<Quaternion>(from, to);
    case AbstractProperty::TRANSFORM:
      return CopyAs<Transform>(from, to);
    case AbstractProperty::VECTOR2:
      return CopyAs<Vector2>(from, to);
    case AbstractProperty::VECTOR3:
    case AbstractProperty::RGB:
      return CopyAs<Vector3>(from, to);
    case AbstractProperty::VECTOR4:
    case AbstractProperty::RGBA:
      return CopyAs<Vector4>(from, to);
    case AbstractProperty::STRING:
    case AbstractProperty::TEXTURE:
    case AbstractProperty::FILE_PATH:
      return CopyAs<std::string>(from, to);
    case AbstractProperty::MESH:
      return CopyAs<Mesh*>(from, to);
    case AbstractProperty::SCENE_ITEM_DERIVED:
    case AbstractProperty::PICKABLE_SCENE_ITEM_DERIVED:
      return CopyAs<SceneItem*>(from, to);
    default:
      return;
  }
}

}  // namespace

AbstractComponent::AbstractComponent() : properties_(&ownProperties_), slots_(&ownSlots_) {}

AbstractComponent::AbstractComponent(const AbstractComponent&) : AbstractComponent() {}

AbstractComponent& AbstractComponent::operator=(const AbstractComponent&) { return *this; }

AbstractComponent::~AbstractComponent() {
  for (AbstractSlot* slot : ownSlots_) delete slot;
  for (AbstractProperty* property : ownProperties_) delete property;
}

void AbstractComponent::ExtendPropertyMap() {}
void AbstractComponent::ExtendSlotMap() {}

void AbstractComponent::Serialize(Archive& archive) {
  if (!archive.IsLoading()) {
    archive.WriteInt32(GetCurrentFrameworkVersion());
    archive.WriteInt32(GetCurrentVersion());
    return;
  }
  int32_t frameworkVersion = 0, version = 0;
  archive.ReadInt32(frameworkVersion);
  archive.ReadInt32(version);
  hasLoadedVersions_ = true;
  loadedFrameworkVersion_ = frameworkVersion;
  loadedVersion_ = version;
}

void AbstractComponent::OnSceneItemsLoaded(SceneSerialiser&) {}
void AbstractComponent::OnAddedTo(SceneItem& item) { owner_ = &item; }
SceneItem* AbstractComponent::GetOwnerItem() const { return owner_; }
int AbstractComponent::GetCurrentFrameworkVersion() const { return 1; }
int AbstractComponent::GetCurrentVersion() const { return 1; }
int AbstractComponent::GetFrameworkVersion() const {
  return hasLoadedVersions_ ? loadedFrameworkVersion_ : GetCurrentFrameworkVersion();
}
int AbstractComponent::GetVersion() const { return hasLoadedVersions_ ? loadedVersion_ : GetCurrentVersion(); }

// The flag is set first: a map that looks itself up while it is built must not build twice.
void AbstractComponent::EnsurePropertyMap() {
  if (propertyMapBuilt_) return;
  propertyMapBuilt_ = true;
  ExtendPropertyMap();
}

void AbstractComponent::EnsureSlotMap() {
  if (slotMapBuilt_) return;
  slotMapBuilt_ = true;
  ExtendSlotMap();
}

// A list pointer set to null from outside reads as an empty list.
PROPERTIES& AbstractComponent::GetProperties() {
  EnsurePropertyMap();
  if (properties_ != nullptr) return *properties_;
  static PROPERTIES none;
  none.clear();
  return none;
}

Slots& AbstractComponent::GetSlots() {
  EnsureSlotMap();
  if (slots_ != nullptr) return *slots_;
  static Slots none;
  none.clear();
  return none;
}

AbstractProperty* AbstractComponent::GetPropertyByName(const tstring& name, AbstractProperty::Type type) {
  return maps::FindProperty(&GetProperties(), name, type);
}

int AbstractComponent::GetCountOfProperties() { return static_cast<int>(GetProperties().size()); }

AbstractProperty* AbstractComponent::GetPropertyAtIndex(int index) {
  PROPERTIES& list = GetProperties();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

bool AbstractComponent::GetPropertyValueByName(const char* name, bool& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, int& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, float& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, Matrix4& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, Quaternion& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, Transform& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, Vector2& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, Vector3& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, Vector4& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, tstring& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, SceneItem** out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, Mesh** out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, PickableSceneItem** out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, bool v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, int v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, float v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const Matrix4& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const Quaternion& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const Transform& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const Vector2& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const Vector3& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const Vector4& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const tstring& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, SceneItem* v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, Mesh* v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, PickableSceneItem* v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const char* text) {
  return text != nullptr && SetPropertyValueByName(name, tstring(text));
}

AbstractSlot* AbstractComponent::GetSlotByName(const tstring& name, AbstractProperty::Type type) {
  return maps::FindSlot(&GetSlots(), name, type);
}

void AbstractComponent::GetSlotsByType(AbstractProperty::Type type, Slots& out) {
  for (AbstractSlot* slot : GetSlots()) {
    if (slot != nullptr && (type == AbstractProperty::UNDEFINED || slot->GetType() == type)) out.push_back(slot);
  }
}

int AbstractComponent::GetSlotCount() { return static_cast<int>(GetSlots().size()); }

AbstractSlot* AbstractComponent::GetSlotAtIndex(int index) {
  Slots& list = GetSlots();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

void AbstractComponent::InvokeVoidSlot(const char* name) { maps::InvokeVoid(&GetSlots(), name); }
void AbstractComponent::InvokeIntSlot(const char* name, int v) {
  maps::Invoke<TypedSceneItemSlot<int>>(&GetSlots(), name, v);
}
void AbstractComponent::InvokeFloatSlot(const char* name, float v) {
  maps::Invoke<TypedSceneItemSlot<float>>(&GetSlots(), name, v);
}
void AbstractComponent::InvokeDoubleSlot(const char* name, double v) {
  maps::Invoke<TypedSceneItemSlot<double>>(&GetSlots(), name, v);
}
void AbstractComponent::InvokeVector2Slot(const char* name, const Vector2& v) {
  maps::Invoke<TypedSceneItemSlot<const Vector2&>>(&GetSlots(), name, v);
}
void AbstractComponent::InvokeVector3Slot(const char* name, const Vector3& v) {
  maps::Invoke<TypedSceneItemSlot<const Vector3&>>(&GetSlots(), name, v);
}
void AbstractComponent::InvokeVector4Slot(const char* name, const Vector4& v) {
  maps::Invoke<TypedSceneItemSlot<const Vector4&>>(&GetSlots(), name, v);
}

void AbstractComponent::CloneInto(SceneItem& target) {
  if (factory_ == nullptr) {
    MORVEX_THROW("AbstractComponent::CloneInto: no factory made this component, so none can make its copy on item " +
                 std::to_string(target.GetId()));
  }
  AbstractComponent* clone = factory_->Create(target);
  if (clone == nullptr) {
    for (AbstractComponent* existing : target.GetComponents()) {
      if (existing->GetFactory() == factory_) clone = existing;
    }
  }
  if (clone == nullptr || clone == this) return;
  for (AbstractProperty* source : GetProperties()) {
    if (source == nullptr) continue;
    AbstractProperty* destination = clone->GetPropertyByName(source->GetName(), source->GetType());
    if (destination != nullptr) CopyValue(source, destination);
  }
}

AbstractComponent* AbstractComponent::Unserialize(SceneItem& item, Archive& archive) {
  std::string clsid;
  archive.ReadString(clsid);
  AbstractComponentFactory* factory = ComponentFactoryManager::GetInstance().ItemWithCLSID(clsid);
  if (factory == nullptr) {
    MORVEX_THROW("AbstractComponent::Unserialize: no component factory with CLSID \"" + clsid + "\" for item " +
                 std::to_string(item.GetId()));
  }
  AbstractComponent* component = factory->Create(item);
  if (component == nullptr) {
    for (AbstractComponent* existing : item.GetComponents()) {
      if (existing->GetFactory() == factory) component = existing;
    }
  }
  if (component == nullptr) {
    MORVEX_THROW("AbstractComponent::Unserialize: the factory \"" + clsid + "\" made no component for item " +
                 std::to_string(item.GetId()));
  }
  component->Serialize(archive);
  return component;
}

}  // namespace morvex
