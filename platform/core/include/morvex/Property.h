// Properties: named, typed values of an item, read and written through
// getter and setter delegates. Items list them in their property maps.
#pragma once

#include <map>
#include <string>

#include <morvex/Delegate.h>
#include <morvex/Types.h>

namespace morvex {

class AbstractProperty {
 public:
  // A fixed type: scripts pass any number, and every int is a value of it.
  enum Type : int {
    UNDEFINED = 0,
    BOOL,
    ENUM,
    FILE_PATH,
    FLOAT,
    INT,
    MATRIX4,
    QUATERNION,
    RGB,
    RGBA,
    STRING,
    TRANSFORM,
    VECTOR3,
    VECTOR4,
    MESH,
    SCENE_ITEM_DERIVED,
    TEXTURE,
    VECTOR2,
    PICKABLE_SCENE_ITEM_DERIVED,
    Void,
    DOUBLE = 20
  };
  explicit AbstractProperty(const std::string& name = "");
  virtual ~AbstractProperty();
  virtual Type GetType() const = 0;
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name);

 protected:
  std::string name_;
};

// The type code a TypedProperty gets when none is written. RGB, RGBA and
// TEXTURE share value types with others and are always given explicitly.
template <class T>
struct DefaultPropertyCode;
template <>
struct DefaultPropertyCode<bool> {
  static constexpr int value = AbstractProperty::BOOL;
};
template <>
struct DefaultPropertyCode<int> {
  static constexpr int value = AbstractProperty::INT;
};
template <>
struct DefaultPropertyCode<float> {
  static constexpr int value = AbstractProperty::FLOAT;
};
template <>
struct DefaultPropertyCode<double> {
  static constexpr int value = AbstractProperty::DOUBLE;
};
template <>
struct DefaultPropertyCode<const std::string&> {
  static constexpr int value = AbstractProperty::STRING;
};
template <>
struct DefaultPropertyCode<const Transform&> {
  static constexpr int value = AbstractProperty::TRANSFORM;
};
template <>
struct DefaultPropertyCode<const Vector2&> {
  static constexpr int value = AbstractProperty::VECTOR2;
};
template <>
struct DefaultPropertyCode<const Vector3&> {
  static constexpr int value = AbstractProperty::VECTOR3;
};
template <>
struct DefaultPropertyCode<const Vector4&> {
  static constexpr int value = AbstractProperty::VECTOR4;
};
template <>
struct DefaultPropertyCode<const Quaternion&> {
  static constexpr int value = AbstractProperty::QUATERNION;
};
template <>
struct DefaultPropertyCode<const Matrix4&> {
  static constexpr int value = AbstractProperty::MATRIX4;
};
template <>
struct DefaultPropertyCode<Mesh*> {
  static constexpr int value = AbstractProperty::MESH;
};

// The common base of every property holding a T, whatever its type code, so
// by-name access reaches them all.
template <class T>
class ValueProperty : public AbstractProperty {
 public:
  using AbstractProperty::AbstractProperty;
  virtual void SetValue(T) = 0;
  virtual T GetValue() = 0;  // not const: some properties read their value back from the renderer
};

// The code is an int so that both TypedProperty<float, 4> and
// TypedProperty<float, AbstractProperty::FLOAT> name the same class.
template <class T, int Code = DefaultPropertyCode<T>::value>
class TypedProperty : public ValueProperty<T> {
 public:
  using Getter = Delegate0<T>;
  using Setter = Delegate1<T, void>;
  TypedProperty() = default;
  TypedProperty(const std::string& name, const Getter& getter, const Setter& setter)
      : ValueProperty<T>(name), getter_(getter), setter_(setter) {}
  AbstractProperty::Type GetType() const override { return static_cast<AbstractProperty::Type>(Code); }
  void SetValue(T v) override { setter_(v); }
  T GetValue() override { return getter_(); }

 protected:
  Getter getter_;
  Setter setter_;
};

class AbstractEnumProperty : public AbstractProperty {
 public:
  using ENUM_NAME_VALUES = std::map<std::string, int>;
  using AbstractProperty::AbstractProperty;
  ~AbstractEnumProperty() override;
  Type GetType() const override;  // ENUM
  virtual void SetValue(int) = 0;
  virtual int GetValue() const = 0;
  // Inserts or overwrites this property's names; other entries of the map stay.
  virtual void GetEnumNamesAndValues(ENUM_NAME_VALUES&) = 0;
};

// Specialised by the module that owns E to give the names of its values.
template <class E>
struct EnumNames {
  static AbstractEnumProperty::ENUM_NAME_VALUES Get();
};

template <class E>
class EnumProperty : public AbstractEnumProperty {
 public:
  EnumProperty(const std::string& name, const Delegate0<E>& get, const Delegate1<E, void>& set)
      : EnumProperty(name, get, set, EnumNames<E>::Get()) {}
  EnumProperty(const std::string& name, const Delegate0<E>& get, const Delegate1<E, void>& set,
               const ENUM_NAME_VALUES& names)
      : AbstractEnumProperty(name), get_(get), set_(set), names_(names) {}
  void SetValue(int v) override { set_(static_cast<E>(v)); }
  int GetValue() const override { return static_cast<int>(get_()); }
  void GetEnumNamesAndValues(ENUM_NAME_VALUES& out) override {
    for (const auto& entry : names_) out[entry.first] = entry.second;
  }

 private:
  Delegate0<E> get_;
  Delegate1<E, void> set_;
  ENUM_NAME_VALUES names_;
};

class FilePathProperty : public AbstractProperty {
 public:
  using GetterDelegate = Delegate0<const std::string&>;
  using SetterDelegate = Delegate1<const std::string&, void>;
  explicit FilePathProperty(const std::string& name);
  FilePathProperty(const std::string& name, const GetterDelegate& getter, const SetterDelegate& setter,
                   const std::string& filter);
  ~FilePathProperty() override;
  Type GetType() const override;                // FILE_PATH
  virtual void SetValue(const std::string&);    // no setter: nothing
  virtual const std::string& GetValue() const;  // no getter: an empty string
  virtual const std::string& GetFilter() const;

 private:
  GetterDelegate getter_;
  SetterDelegate setter_;
  std::string filter_;
};

// A reference to another item, restricted to a type and, when not empty, a CLSID.
class AbstractSceneItemDerivedProperty : public AbstractProperty {
 public:
  AbstractSceneItemDerivedProperty(const std::string& name, SceneItemType type, const std::string& clsidFilter);
  ~AbstractSceneItemDerivedProperty() override;
  Type GetType() const override;  // SCENE_ITEM_DERIVED
  SceneItemType GetSceneItemType() { return itemType_; }
  const std::string& GetClassId() const { return classId_; }
  virtual void SetValue(SceneItem*) = 0;
  virtual SceneItem* GetValue() = 0;

 protected:
  SceneItemType itemType_;
  std::string classId_;
};

template <class T>
class SceneItemDerivedProperty : public AbstractSceneItemDerivedProperty {
 public:
  SceneItemDerivedProperty(const std::string& name, SceneItemType type, const std::string& clsidFilter,
                           const Delegate0<T*>& get, const Delegate1<T*, void>& set)
      : AbstractSceneItemDerivedProperty(name, type, clsidFilter), get_(get), set_(set) {}
  // Null passes through; an item of another class is ignored rather than miscast.
  void SetValue(SceneItem* item) override {
    if (item == nullptr) {
      set_(nullptr);
    } else if (T* typed = dynamic_cast<T*>(item)) {
      set_(typed);
    }
  }
  SceneItem* GetValue() override { return get_(); }

 private:
  Delegate0<T*> get_;
  Delegate1<T*, void> set_;
};

}  // namespace morvex
