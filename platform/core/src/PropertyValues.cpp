// The conversions between by-name property values and the properties they
// reach, shared by scene items and components.
#include "PropertyValues.h"

#include <cfloat>
#include <cmath>

#include <morvex/PickableSceneItem.h>
#include <morvex/Transform.h>

namespace morvex {
namespace values {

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

bool IsItemReference(const AbstractProperty* p) {
  return p->GetType() == AbstractProperty::SCENE_ITEM_DERIVED ||
         p->GetType() == AbstractProperty::PICKABLE_SCENE_ITEM_DERIVED;
}

}  // namespace

bool GetValue(AbstractProperty* p, bool& out) {
  if (p == nullptr) return false;
  return p->GetType() == AbstractProperty::BOOL && GetScalar<bool>(p, out);
}

bool GetValue(AbstractProperty* p, int& out) {
  if (p == nullptr) return false;
  double v;
  return GetNumber(p, v) && ToInt(v, out);
}

bool GetValue(AbstractProperty* p, float& out) {
  if (p == nullptr) return false;
  double v;
  return GetNumber(p, v) && ToFloat(v, out);
}

bool GetValue(AbstractProperty* p, Matrix4& out) {
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::MATRIX4, AbstractProperty::MATRIX4);
}

bool GetValue(AbstractProperty* p, Quaternion& out) {
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::QUATERNION, AbstractProperty::QUATERNION);
}

bool GetValue(AbstractProperty* p, Transform& out) {
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::TRANSFORM, AbstractProperty::TRANSFORM);
}

bool GetValue(AbstractProperty* p, Vector2& out) {
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::VECTOR2, AbstractProperty::VECTOR2);
}

bool GetValue(AbstractProperty* p, Vector3& out) {
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::VECTOR3, AbstractProperty::RGB);
}

bool GetValue(AbstractProperty* p, Vector4& out) {
  if (p == nullptr) return false;
  return GetOfTypes(p, out, AbstractProperty::VECTOR4, AbstractProperty::RGBA);
}

bool GetValue(AbstractProperty* p, tstring& out) {
  if (p == nullptr) return false;
  if (p->GetType() == AbstractProperty::FILE_PATH) {
    auto* path = dynamic_cast<FilePathProperty*>(p);
    if (path == nullptr) return false;
    out = path->GetValue();
    return true;
  }
  return GetOfTypes(p, out, AbstractProperty::STRING, AbstractProperty::TEXTURE);
}

bool GetValue(AbstractProperty* p, SceneItem** out) {
  if (out == nullptr) return false;
  if (p == nullptr) return false;
  auto* reference = dynamic_cast<AbstractSceneItemDerivedProperty*>(p);
  if (reference == nullptr || !IsItemReference(p)) return false;
  *out = reference->GetValue();
  return true;
}

bool GetValue(AbstractProperty* p, PickableSceneItem** out) {
  SceneItem* item = nullptr;
  if (out == nullptr || !GetValue(p, &item)) return false;
  if (item == nullptr) {
    *out = nullptr;
    return true;
  }
  auto* pickable = dynamic_cast<PickableSceneItem*>(item);
  if (pickable == nullptr) return false;
  *out = pickable;
  return true;
}

bool GetValue(AbstractProperty* p, Mesh** out) {
  if (out == nullptr) return false;
  if (p == nullptr) return false;
  return p->GetType() == AbstractProperty::MESH && GetScalar<Mesh*>(p, *out);
}

bool SetValue(AbstractProperty* p, bool v) {
  if (p == nullptr) return false;
  return p->GetType() == AbstractProperty::BOOL && SetScalar<bool>(p, v);
}

bool SetValue(AbstractProperty* p, int v) {
  if (p == nullptr) return false;
  return SetNumber(p, v);
}

bool SetValue(AbstractProperty* p, float v) {
  if (p == nullptr) return false;
  return SetNumber(p, v);
}

bool SetValue(AbstractProperty* p, const Matrix4& v) {
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::MATRIX4, AbstractProperty::MATRIX4);
}

bool SetValue(AbstractProperty* p, const Quaternion& v) {
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::QUATERNION, AbstractProperty::QUATERNION);
}

bool SetValue(AbstractProperty* p, const Transform& v) {
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::TRANSFORM, AbstractProperty::TRANSFORM);
}

bool SetValue(AbstractProperty* p, const Vector2& v) {
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::VECTOR2, AbstractProperty::VECTOR2);
}

bool SetValue(AbstractProperty* p, const Vector3& v) {
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::VECTOR3, AbstractProperty::RGB);
}

bool SetValue(AbstractProperty* p, const Vector4& v) {
  if (p == nullptr) return false;
  return SetOfTypes(p, v, AbstractProperty::VECTOR4, AbstractProperty::RGBA);
}

bool SetValue(AbstractProperty* p, const tstring& v) {
  if (p == nullptr) return false;
  if (p->GetType() == AbstractProperty::FILE_PATH) {
    auto* path = dynamic_cast<FilePathProperty*>(p);
    if (path == nullptr) return false;
    path->SetValue(v);
    return true;
  }
  return SetOfTypes(p, v, AbstractProperty::STRING, AbstractProperty::TEXTURE);
}

bool SetValue(AbstractProperty* p, SceneItem* v) {
  if (p == nullptr) return false;
  auto* reference = dynamic_cast<AbstractSceneItemDerivedProperty*>(p);
  if (reference == nullptr || !IsItemReference(p)) return false;
  reference->SetValue(v);
  return true;
}

bool SetValue(AbstractProperty* p, PickableSceneItem* v) { return SetValue(p, static_cast<SceneItem*>(v)); }

bool SetValue(AbstractProperty* p, Mesh* v) {
  if (p == nullptr) return false;
  return p->GetType() == AbstractProperty::MESH && SetScalar<Mesh*>(p, v);
}

}  // namespace values
}  // namespace morvex
