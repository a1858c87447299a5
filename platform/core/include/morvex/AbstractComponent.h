// The base of the entity components attached to scene items: property and
// slot maps built on first use, versions, the factory that made it, and the
// component record inside its owner's item record.
#pragma once

#include <string>

#include <morvex/Property.h>
#include <morvex/Slot.h>
#include <morvex/Types.h>

namespace morvex {

class AbstractComponentFactory;
class Mesh;
class PickableSceneItem;

class AbstractComponent {
 public:
  AbstractComponent();
  AbstractComponent(const AbstractComponent&);             // values only: not the lists, factory or owner
  AbstractComponent& operator=(const AbstractComponent&);  // likewise

  virtual ~AbstractComponent();  // deletes the entries of its own property and slot lists
  virtual void ExtendPropertyMap();
  virtual void ExtendSlotMap();
  // Writes or reads the framework version and the version (int32 each).
  virtual void Serialize(Archive&);
  virtual void OnSceneItemsLoaded(SceneSerialiser&);
  virtual void OnAddedTo(SceneItem&);  // stores the owner item
  virtual int GetCountOfProperties();
  virtual AbstractProperty* GetPropertyAtIndex(int);  // bad index: null
  // Full-name lookup as SceneItem's; a null name or no such slot: nothing.
  virtual void InvokeVoidSlot(const char*);
  virtual void InvokeIntSlot(const char*, int);
  virtual void InvokeFloatSlot(const char*, float);
  virtual void InvokeDoubleSlot(const char*, double);
  virtual void InvokeVector2Slot(const char*, const Vector2&);
  virtual void InvokeVector3Slot(const char*, const Vector3&);
  virtual void InvokeVector4Slot(const char*, const Vector4&);
  virtual int GetCurrentFrameworkVersion() const;  // 1
  virtual int GetCurrentVersion() const;           // 1

  AbstractProperty* GetPropertyByName(const tstring&, AbstractProperty::Type = AbstractProperty::UNDEFINED);
  PROPERTIES& GetProperties();
  // By-name values follow SceneItem's conversion rules; a null name or a
  // missing property: false.
  bool GetPropertyValueByName(const char*, bool&);
  bool GetPropertyValueByName(const char*, int&);
  bool GetPropertyValueByName(const char*, float&);
  bool GetPropertyValueByName(const char*, Matrix4&);
  bool GetPropertyValueByName(const char*, Quaternion&);
  bool GetPropertyValueByName(const char*, Transform&);
  bool GetPropertyValueByName(const char*, Vector2&);
  bool GetPropertyValueByName(const char*, Vector3&);
  bool GetPropertyValueByName(const char*, Vector4&);
  bool GetPropertyValueByName(const char*, tstring&);
  bool GetPropertyValueByName(const char*, SceneItem**);
  bool GetPropertyValueByName(const char*, Mesh**);
  bool GetPropertyValueByName(const char*, PickableSceneItem**);
  bool SetPropertyValueByName(const char*, bool);
  bool SetPropertyValueByName(const char*, int);
  bool SetPropertyValueByName(const char*, float);
  bool SetPropertyValueByName(const char*, const Matrix4&);
  bool SetPropertyValueByName(const char*, const Quaternion&);
  bool SetPropertyValueByName(const char*, const Transform&);
  bool SetPropertyValueByName(const char*, const Vector2&);
  bool SetPropertyValueByName(const char*, const Vector3&);
  bool SetPropertyValueByName(const char*, const Vector4&);
  bool SetPropertyValueByName(const char*, const tstring&);
  bool SetPropertyValueByName(const char*, SceneItem*);
  bool SetPropertyValueByName(const char*, Mesh*);
  bool SetPropertyValueByName(const char*, PickableSceneItem*);
  // A literal is text, not the bool it would otherwise convert to.
  bool SetPropertyValueByName(const char*, const char* text);

  AbstractSlot* GetSlotByName(const tstring&, AbstractProperty::Type = AbstractProperty::UNDEFINED);
  void GetSlotsByType(AbstractProperty::Type, Slots& out);  // appends; UNDEFINED: every slot
  int GetSlotCount();
  AbstractSlot* GetSlotAtIndex(int);  // bad index: null
  Slots& GetSlots();

  void SetFactory(AbstractComponentFactory& factory) { factory_ = &factory; }
  AbstractComponentFactory* GetFactory() const { return factory_; }
  // Through the factory: a new component on the target (or the one it has),
  // then every property value of this one copied by name. A component that
  // no factory made: morvex::Exception.
  void CloneInto(SceneItem& target);
  int GetFrameworkVersion() const;  // the loaded record's, else the current
  int GetVersion() const;
  SceneItem* GetOwnerItem() const;

  // Reads a factory CLSID, creates the component on the item (or takes the
  // one it already has) and lets it read its record. An unknown CLSID:
  // morvex::Exception.
  static AbstractComponent* Unserialize(SceneItem&, Archive&);

  PROPERTIES* properties_;
  Slots* slots_;

 private:
  void EnsurePropertyMap();
  void EnsureSlotMap();
  template <class SlotT, class... A>
  void InvokeTypedSlot(const char* name, A&&... args);

  AbstractComponentFactory* factory_ = nullptr;
  SceneItem* owner_ = nullptr;
  bool hasLoadedVersions_ = false;
  int loadedFrameworkVersion_ = 0;
  int loadedVersion_ = 0;
  bool propertyMapBuilt_ = false, slotMapBuilt_ = false;
  PROPERTIES ownProperties_;
  Slots ownSlots_;
};

}  // namespace morvex
