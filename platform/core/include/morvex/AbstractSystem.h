// The core's face of an entity system: its identity, property and slot maps
// built on first use, and its record in scene files (the SDK writes the
// system's CLSID before it).
#pragma once

#include <string>

#include <morvex/Property.h>
#include <morvex/Slot.h>
#include <morvex/Types.h>

namespace morvex {

class AbstractSystem {
 public:
  AbstractSystem();
  AbstractSystem(const AbstractSystem&) = delete;
  AbstractSystem& operator=(const AbstractSystem&) = delete;
  virtual ~AbstractSystem();  // deletes the entries of its property and slot lists
  virtual std::string GetName() = 0;
  virtual std::string GetCLSID() = 0;
  virtual void ExtendPropertyMap();
  virtual AbstractProperty* GetPropertyByName(const std::string&, AbstractProperty::Type = AbstractProperty::UNDEFINED);
  virtual int GetCountOfProperties();
  virtual AbstractProperty* GetPropertyAtIndex(int);  // bad index: null
  virtual void InvokeVoidSlot(const char*);
  virtual void InvokeIntSlot(const char*, int);
  virtual void InvokeFloatSlot(const char*, float);
  virtual void InvokeDoubleSlot(const char*, double);
  virtual void InvokeVector2Slot(const char*, const Vector2&);
  virtual void InvokeVector3Slot(const char*, const Vector3&);
  virtual void InvokeVector4Slot(const char*, const Vector4&);
  virtual void ExtendSlotMap();
  virtual void Reset();
  virtual void Serialize(Archive&);
  virtual void OnSceneItemsLoaded(SceneSerialiser&);

  PROPERTIES& GetProperties();
  Slots& GetSlots();

 private:
  void EnsurePropertyMap();
  void EnsureSlotMap();
  template <class SlotT, class... A>
  void InvokeTypedSlot(const char* name, A&&... args);

  bool propertyMapBuilt_ = false, slotMapBuilt_ = false;
  PROPERTIES properties_;
  Slots slots_;
};

}  // namespace morvex
