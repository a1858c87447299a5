#include <morvex/AbstractComponent.h>

#include <morvex/Archive.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/Exception.h>
#include <morvex/SceneItem.h>
#include <morvex/Transform.h>

#include "ComponentMaps.h"

namespace morvex {

namespace {

const char* const kSourceFile = "AbstractComponent.cpp";

AbstractProperty* Lookup(AbstractComponent& c, const char* name) {
  return name == nullptr ? nullptr : c.GetPropertyByName(name);
}

template <class T>
bool GetPlain(AbstractProperty* p, T& out) {
  if (auto* typed = dynamic_cast<ValueProperty<T>*>(p)) {
    out = typed->GetValue();
    return true;
  }
  return false;
}

template <class T>
bool SetPlain(AbstractProperty* p, T v) {
  if (auto* typed = dynamic_cast<ValueProperty<T>*>(p)) {
    typed->SetValue(v);
    return true;
  }
  return false;
}

// Class values are held by const reference or by value.
template <class X>
bool GetClass(AbstractProperty* p, X& out) {
  if (auto* byRef = dynamic_cast<ValueProperty<const X&>*>(p)) {
    out = byRef->GetValue();
    return true;
  }
  return GetPlain<X>(p, out);
}

template <class X>
bool SetClass(AbstractProperty* p, const X& v) {
  if (auto* byRef = dynamic_cast<ValueProperty<const X&>*>(p)) {
    byRef->SetValue(v);
    return true;
  }
  return SetPlain<X>(p, v);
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
  return GetPlain<bool>(Lookup(*this, name), out);
}

bool AbstractComponent::GetPropertyValueByName(const char* name, int& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (auto* e = dynamic_cast<AbstractEnumProperty*>(p)) {
    out = e->GetValue();
    return true;
  }
  return GetPlain<int>(p, out);
}

bool AbstractComponent::GetPropertyValueByName(const char* name, float& out) {
  return GetPlain<float>(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, Vector3& out) {
  return GetClass<Vector3>(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, Quaternion& out) {
  return GetClass<Quaternion>(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, Transform& out) {
  return GetClass<Transform>(Lookup(*this, name), out);
}
bool AbstractComponent::GetPropertyValueByName(const char* name, tstring& out) {
  return GetClass<std::string>(Lookup(*this, name), out);
}

bool AbstractComponent::SetPropertyValueByName(const char* name, bool v) {
  return SetPlain<bool>(Lookup(*this, name), v);
}

bool AbstractComponent::SetPropertyValueByName(const char* name, int v) {
  AbstractProperty* p = Lookup(*this, name);
  if (auto* e = dynamic_cast<AbstractEnumProperty*>(p)) {
    e->SetValue(v);
    return true;
  }
  return SetPlain<int>(p, v);
}

bool AbstractComponent::SetPropertyValueByName(const char* name, float v) {
  return SetPlain<float>(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const Vector3& v) {
  return SetClass<Vector3>(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const Quaternion& v) {
  return SetClass<Quaternion>(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const Transform& v) {
  return SetClass<Transform>(Lookup(*this, name), v);
}
bool AbstractComponent::SetPropertyValueByName(const char* name, const tstring& v) {
  return SetClass<std::string>(Lookup(*this, name), v);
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
  if (factory_ == nullptr) return;
  AbstractComponent* clone = factory_->Create(target);
  if (clone == nullptr) {
    for (AbstractComponent* existing : target.GetComponents()) {
      if (existing->GetFactory() == factory_) clone = existing;
    }
  }
  if (clone == nullptr || clone == this) return;
  for (AbstractProperty* source : GetProperties()) {
    AbstractProperty* destination = clone->GetPropertyByName(source->GetName(), source->GetType());
    if (destination == nullptr) continue;
    if (auto* e = dynamic_cast<AbstractEnumProperty*>(source)) {
      if (auto* d = dynamic_cast<AbstractEnumProperty*>(destination)) d->SetValue(e->GetValue());
      continue;
    }
    bool b;
    int i;
    float f;
    Vector3 v;
    Quaternion q;
    Transform t;
    std::string s;
    const char* name = source->GetName().c_str();
    if (GetPropertyValueByName(name, b))
      clone->SetPropertyValueByName(name, b);
    else if (GetPropertyValueByName(name, i))
      clone->SetPropertyValueByName(name, i);
    else if (GetPropertyValueByName(name, f))
      clone->SetPropertyValueByName(name, f);
    else if (GetPropertyValueByName(name, v))
      clone->SetPropertyValueByName(name, v);
    else if (GetPropertyValueByName(name, q))
      clone->SetPropertyValueByName(name, q);
    else if (GetPropertyValueByName(name, t))
      clone->SetPropertyValueByName(name, t);
    else if (GetPropertyValueByName(name, s))
      clone->SetPropertyValueByName(name, s);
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
