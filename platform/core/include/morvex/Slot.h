// Slots: named, typed entry points of an item or component that signals call.
// A slot's full name is its name followed by its argument type in
// parentheses: "Emit(void)", "Position(const Vector3&)".
#pragma once

#include <string>
#include <vector>

#include <morvex/Delegate.h>
#include <morvex/Property.h>
#include <morvex/Types.h>

namespace morvex {

class AbstractSlot {
 public:
  AbstractSlot(const std::string& fullName, bool isSystemSlot);
  AbstractSlot(const AbstractSlot&) = delete;
  AbstractSlot& operator=(const AbstractSlot&) = delete;
  virtual ~AbstractSlot();  // disconnects itself from every signal it is connected to
  const std::string& GetName() const;
  virtual AbstractProperty::Type GetType() const = 0;
  void SetIsSerializable(bool);
  bool GetIsSerializable() const;
  void SetIsSystemSlot(bool);
  bool GetIsSystemSlot() const;
  // Kept up to date by the signals themselves.
  void OnConnectedTo(AbstractSignal&);
  void OnDisconnectedFrom(AbstractSignal&);
  // Whether a slot lives at that address: lists copied out of a signal may
  // outlive the slots they name.
  static bool IsAlive(const AbstractSlot*);

 private:
  std::string name_;
  bool isSystemSlot_;
  bool isSerializable_ = true;
  std::vector<AbstractSignal*> connectedTo_;
};

class AbstractSceneItemSlot : public AbstractSlot {
 public:
  AbstractSceneItemSlot(SceneItem* owner, const std::string& fullName, bool flag);
  ~AbstractSceneItemSlot() override;
  virtual SceneItem* GetOwner() const;
  SceneItem* GetSceneItem() const;

 protected:
  SceneItem* owner_;
};

class VoidSlotForSceneItem : public AbstractSceneItemSlot {
 public:
  using SlotDelegate = Delegate0<void>;
  VoidSlotForSceneItem(SceneItem* owner, const std::string& name, const SlotDelegate& slot, bool flag = false);
  ~VoidSlotForSceneItem() override;
  AbstractProperty::Type GetType() const override;  // Void
  void Invoke();
  SlotDelegate slot_;
};

class VoidSlot : public AbstractSlot {
 public:
  using SlotDelegate = Delegate0<void>;
  VoidSlot(const std::string& name, const SlotDelegate& slot, bool flag = false);
  ~VoidSlot() override;
  AbstractProperty::Type GetType() const override;  // Void
  void Invoke();
  SlotDelegate slot_;
};

// The text and type code of each argument type a typed slot or signal carries.
template <class T>
struct SlotArgument;
template <>
struct SlotArgument<int> {
  static const char* Text() { return "int"; }
  static constexpr AbstractProperty::Type code = AbstractProperty::INT;
};
template <>
struct SlotArgument<float> {
  static const char* Text() { return "float"; }
  static constexpr AbstractProperty::Type code = AbstractProperty::FLOAT;
};
template <>
struct SlotArgument<double> {
  static const char* Text() { return "double"; }
  static constexpr AbstractProperty::Type code = AbstractProperty::DOUBLE;
};
template <>
struct SlotArgument<const Vector2&> {
  static const char* Text() { return "const Vector2&"; }
  static constexpr AbstractProperty::Type code = AbstractProperty::VECTOR2;
};
template <>
struct SlotArgument<const Vector3&> {
  static const char* Text() { return "const Vector3&"; }
  static constexpr AbstractProperty::Type code = AbstractProperty::VECTOR3;
};
template <>
struct SlotArgument<const Vector4&> {
  static const char* Text() { return "const Vector4&"; }
  static constexpr AbstractProperty::Type code = AbstractProperty::VECTOR4;
};
template <>
struct SlotArgument<const std::string&> {
  static const char* Text() { return "const std::tstring&"; }
  static constexpr AbstractProperty::Type code = AbstractProperty::TEXTURE;
};
template <>
struct SlotArgument<SceneItem&> {
  static const char* Text() { return "SceneItem&"; }
  static constexpr AbstractProperty::Type code = AbstractProperty::SCENE_ITEM_DERIVED;
};

template <class T>
class TypedSceneItemSlot : public AbstractSceneItemSlot {
 public:
  // The flag marks a system slot; it never changes the name.
  TypedSceneItemSlot(SceneItem* owner, const std::string& name, const Delegate1<T, void>& slot, bool flag)
      : AbstractSceneItemSlot(owner, name + "(" + SlotArgument<T>::Text() + ")", flag), slot_(slot) {}
  AbstractProperty::Type GetType() const override { return SlotArgument<T>::code; }
  SceneItem* GetOwner() const override { return owner_; }
  void Invoke(T v) { slot_(v); }

 private:
  Delegate1<T, void> slot_;
};

}  // namespace morvex
