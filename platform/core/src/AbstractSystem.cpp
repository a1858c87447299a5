#include <morvex/AbstractSystem.h>

#include "ComponentMaps.h"

namespace morvex {

AbstractSystem::AbstractSystem() = default;

AbstractSystem::~AbstractSystem() {
  for (AbstractSlot* slot : slots_) delete slot;
  for (AbstractProperty* property : properties_) delete property;
}

void AbstractSystem::ExtendPropertyMap() {}
void AbstractSystem::ExtendSlotMap() {}
void AbstractSystem::Reset() {}
void AbstractSystem::Serialize(Archive&) {}
void AbstractSystem::OnSceneItemsLoaded(SceneSerialiser&) {}

// The flag is set first: a map that looks itself up while it is built must not build twice.
void AbstractSystem::EnsurePropertyMap() {
  if (propertyMapBuilt_) return;
  propertyMapBuilt_ = true;
  ExtendPropertyMap();
}

void AbstractSystem::EnsureSlotMap() {
  if (slotMapBuilt_) return;
  slotMapBuilt_ = true;
  ExtendSlotMap();
}

PROPERTIES& AbstractSystem::GetProperties() {
  EnsurePropertyMap();
  return properties_;
}

Slots& AbstractSystem::GetSlots() {
  EnsureSlotMap();
  return slots_;
}

AbstractProperty* AbstractSystem::GetPropertyByName(const std::string& name, AbstractProperty::Type type) {
  return maps::FindProperty(&GetProperties(), name, type);
}

int AbstractSystem::GetCountOfProperties() { return static_cast<int>(GetProperties().size()); }

AbstractProperty* AbstractSystem::GetPropertyAtIndex(int index) {
  PROPERTIES& list = GetProperties();
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

void AbstractSystem::InvokeVoidSlot(const char* name) { maps::InvokeVoid(&GetSlots(), name); }
void AbstractSystem::InvokeIntSlot(const char* name, int v) {
  maps::Invoke<TypedSceneItemSlot<int>>(&GetSlots(), name, v);
}
void AbstractSystem::InvokeFloatSlot(const char* name, float v) {
  maps::Invoke<TypedSceneItemSlot<float>>(&GetSlots(), name, v);
}
void AbstractSystem::InvokeDoubleSlot(const char* name, double v) {
  maps::Invoke<TypedSceneItemSlot<double>>(&GetSlots(), name, v);
}
void AbstractSystem::InvokeVector2Slot(const char* name, const Vector2& v) {
  maps::Invoke<TypedSceneItemSlot<const Vector2&>>(&GetSlots(), name, v);
}
void AbstractSystem::InvokeVector3Slot(const char* name, const Vector3& v) {
  maps::Invoke<TypedSceneItemSlot<const Vector3&>>(&GetSlots(), name, v);
}
void AbstractSystem::InvokeVector4Slot(const char* name, const Vector4& v) {
  maps::Invoke<TypedSceneItemSlot<const Vector4&>>(&GetSlots(), name, v);
}

}  // namespace morvex
