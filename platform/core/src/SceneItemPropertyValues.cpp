// By-name property values of SceneItem. Each value type reaches only the
// property types it converts to, and always through a checked cast.
#include <morvex/SceneItem.h>

#include <cfloat>
#include <cmath>

#include <morvex/PickableSceneItem.h>
#include <morvex/Property.h>
#include <morvex/Transform.h>

namespace morvex {

namespace {

using Type = AbstractProperty::Type;

// Truncates toward zero; NaN, infinities and values outside int's range do not convert.
bool ToInt(double v, int& out) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return false;
  out = static_cast<int>(v);
  return true;
}

bool ToFloat(double v, float& out) {
  if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return false;
  out = static_cast<float>(v);
  return true;
}

template <class T, class V>
bool SetScalar(AbstractProperty* p, V v) {
  auto* typed = dynamic_cast<ValueProperty<T>*>(p);
  if (typed == nullptr) return false;
  typed->SetValue(static_cast<T>(v));
  return true;
}

template <class T>
bool GetScalar(AbstractProperty* p, T& out) {
  auto* typed = dynamic_cast<ValueProperty<T>*>(p);
  if (typed == nullptr) return false;
  out = typed->GetValue();
  return true;
}

// Class values are held by const reference or, in some properties, by value.
template <class X>
bool SetClass(AbstractProperty* p, const X& v) {
  if (auto* byRef = dynamic_cast<ValueProperty<const X&>*>(p)) {
    byRef->SetValue(v);
    return true;
  }
  if (auto* byValue = dynamic_cast<ValueProperty<X>*>(p)) {
    byValue->SetValue(v);
    return true;
  }
  return false;
}

template <class X>
bool GetClass(AbstractProperty* p, X& out) {
  if (auto* byRef = dynamic_cast<ValueProperty<const X&>*>(p)) {
    out = byRef->GetValue();
    return true;
  }
  if (auto* byValue = dynamic_cast<ValueProperty<X>*>(p)) {
    out = byValue->GetValue();
    return true;
  }
  return false;
}

// int and float values reach every numeric property and booleans.
bool SetNumber(AbstractProperty* p, double v) {
  switch (p->GetType()) {
    case AbstractProperty::FLOAT: {
      float f;
      return ToFloat(v, f) && SetScalar<float>(p, f);
    }
    case AbstractProperty::DOUBLE:
      return SetScalar<double>(p, v);
    case AbstractProperty::INT: {
      int i;
      return ToInt(v, i) && SetScalar<int>(p, i);
    }
    case AbstractProperty::ENUM: {
      auto* e = dynamic_cast<AbstractEnumProperty*>(p);
      int i;
      if (e == nullptr || !ToInt(v, i)) return false;
      e->SetValue(i);
      return true;
    }
    case AbstractProperty::BOOL:
      return SetScalar<bool>(p, v != 0.0);
    default:
      return false;
  }
}

bool GetNumber(AbstractProperty* p, double& out) {
  switch (p->GetType()) {
    case AbstractProperty::FLOAT: {
      float f;
      if (!GetScalar<float>(p, f)) return false;
      out = f;
      return true;
    }
    case AbstractProperty::DOUBLE:
      return GetScalar<double>(p, out);
    case AbstractProperty::INT: {
      int i;
      if (!GetScalar<int>(p, i)) return false;
      out = i;
      return true;
    }
    case AbstractProperty::ENUM: {
      auto* e = dynamic_cast<AbstractEnumProperty*>(p);
      if (e == nullptr) return false;
      out = e->GetValue();
      return true;
    }
    case AbstractProperty::BOOL: {
      bool b;
      if (!GetScalar<bool>(p, b)) return false;
      out = b ? 1.0 : 0.0;
      return true;
    }
    default:
      return false;
  }
}

template <class X>
bool SetOfTypes(AbstractProperty* p, const X& v, Type a, Type b) {
  const Type t = p->GetType();
  return (t == a || t == b) && SetClass<X>(p, v);
}

template <class X>
bool GetOfTypes(AbstractProperty* p, X& out, Type a, Type b) {
  const Type t = p->GetType();
  return (t == a || t == b) && GetClass<X>(p, out);
}

AbstractProperty* Lookup(SceneItem& item, const char* name) {
  return name == nullptr ? nullptr : item.GetPropertyByName(name);
}

bool IsItemReference(const AbstractProperty* p) {
  return p->GetType() == AbstractProperty::SCENE_ITEM_DERIVED ||
         p->GetType() == AbstractProperty::PICKABLE_SCENE_ITEM_DERIVED;
}

}  // namespace

bool SceneItem::GetPropertyValueByName(const char* name, bool& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return p->GetType() == AbstractProperty::BOOL && GetScalar<bool>(p, out);
}

bool SceneItem::GetPropertyValueByName(const char* name, int& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  double v;
  return GetNumber(p, v) && ToInt(v, out);
}

bool SceneItem::GetPropertyValueByName(const char* name, float& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  double v;
  return GetNumber(p, v) && ToFloat(v, out);
}

bool SceneItem::GetPropertyValueByName(const char* name, Matrix4& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::MATRIX4, AbstractProperty::MATRIX4);
}

bool SceneItem::GetPropertyValueByName(const char* name, Quaternion& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::QUATERNION, AbstractProperty::QUATERNION);
}

bool SceneItem::GetPropertyValueByName(const char* name, Transform& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::TRANSFORM, AbstractProperty::TRANSFORM);
}

bool SceneItem::GetPropertyValueByName(const char* name, Vector2& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::VECTOR2, AbstractProperty::VECTOR2);
}

bool SceneItem::GetPropertyValueByName(const char* name, Vector3& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::VECTOR3, AbstractProperty::RGB);
}

bool SceneItem::GetPropertyValueByName(const char* name, Vector4& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::VECTOR4, AbstractProperty::RGBA);
}

bool SceneItem::GetPropertyValueByName(const char* name, tstring& out) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  if (p->GetType() == AbstractProperty::FILE_PATH) {
    auto* path = dynamic_cast<FilePathProperty*>(p);
    if (path == nullptr) return false;
    out = path->GetValue();
    return true;
  }
  return GetOfTypes(p, out, AbstractProperty::STRING, AbstractProperty::TEXTURE);
}

bool SceneItem::GetPropertyValueByName(const char* name, SceneItem** out) {
  if (out == nullptr) return false;
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  auto* reference = dynamic_cast<AbstractSceneItemDerivedProperty*>(p);
  if (reference == nullptr || !IsItemReference(p)) return false;
  *out = reference->GetValue();
  return true;
}

// A reference that holds an item of another class is not a pickable: false.
bool SceneItem::GetPropertyValueByName(const char* name, PickableSceneItem** out) {
  SceneItem* item = nullptr;
  if (out == nullptr || !GetPropertyValueByName(name, &item)) return false;
  if (item == nullptr) {
    *out = nullptr;
    return true;
  }
  auto* pickable = dynamic_cast<PickableSceneItem*>(item);
  if (pickable == nullptr) return false;
  *out = pickable;
  return true;
}

bool SceneItem::GetPropertyValueByName(const char* name, Mesh** out) {
  if (out == nullptr) return false;
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return p->GetType() == AbstractProperty::MESH && GetScalar<Mesh*>(p, *out);
}

bool SceneItem::SetPropertyValueByName(const char* name, bool v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return p->GetType() == AbstractProperty::BOOL && SetScalar<bool>(p, v);
}

bool SceneItem::SetPropertyValueByName(const char* name, int v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return SetNumber(p, v);
}

bool SceneItem::SetPropertyValueByName(const char* name, float v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return SetNumber(p, v);
}

bool SceneItem::SetPropertyValueByName(const char* name, const Matrix4& v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::MATRIX4, AbstractProperty::MATRIX4);
}

bool SceneItem::SetPropertyValueByName(const char* name, const Quaternion& v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::QUATERNION, AbstractProperty::QUATERNION);
}

bool SceneItem::SetPropertyValueByName(const char* name, const Transform& v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::TRANSFORM, AbstractProperty::TRANSFORM);
}

bool SceneItem::SetPropertyValueByName(const char* name, const Vector2& v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::VECTOR2, AbstractProperty::VECTOR2);
}

bool SceneItem::SetPropertyValueByName(const char* name, const Vector3& v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::VECTOR3, AbstractProperty::RGB);
}

bool SceneItem::SetPropertyValueByName(const char* name, const Vector4& v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::VECTOR4, AbstractProperty::RGBA);
}

bool SceneItem::SetPropertyValueByName(const char* name, const tstring& v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  if (p->GetType() == AbstractProperty::FILE_PATH) {
    auto* path = dynamic_cast<FilePathProperty*>(p);
    if (path == nullptr) return false;
    path->SetValue(v);
    return true;
  }
  return SetOfTypes(p, v, AbstractProperty::STRING, AbstractProperty::TEXTURE);
}

bool SceneItem::SetPropertyValueByName(const char* name, const char* text) {
  if (text == nullptr) return false;
  return SetPropertyValueByName(name, tstring(text));
}

bool SceneItem::SetPropertyValueByName(const char* name, SceneItem* v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  auto* reference = dynamic_cast<AbstractSceneItemDerivedProperty*>(p);
  if (reference == nullptr || !IsItemReference(p)) return false;
  reference->SetValue(v);
  return true;
}

bool SceneItem::SetPropertyValueByName(const char* name, PickableSceneItem* v) {
  return SetPropertyValueByName(name, static_cast<SceneItem*>(v));
}

bool SceneItem::SetPropertyValueByName(const char* name, Mesh* v) {
  AbstractProperty* p = Lookup(*this, name);
  if (p == nullptr) return false;
  return p->GetType() == AbstractProperty::MESH && SetScalar<Mesh*>(p, v);
}

}  // namespace morvex
