// By-name property values of SceneItem: its property looked up by name, then
// the conversion rules shared with components.
#include <morvex/SceneItem.h>

#include <morvex/PickableSceneItem.h>
#include <morvex/Transform.h>

#include "PropertyValues.h"

namespace morvex {

namespace {

AbstractProperty* Lookup(SceneItem& item, const char* name) {
  return name == nullptr ? nullptr : item.GetPropertyByName(name);
}

}  // namespace

bool SceneItem::GetPropertyValueByName(const char* name, bool& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, int& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, float& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, Matrix4& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, Quaternion& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, Transform& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, Vector2& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, Vector3& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, Vector4& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, tstring& out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, SceneItem** out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, PickableSceneItem** out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::GetPropertyValueByName(const char* name, Mesh** out) {
  return values::GetValue(Lookup(*this, name), out);
}
bool SceneItem::SetPropertyValueByName(const char* name, bool v) { return values::SetValue(Lookup(*this, name), v); }
bool SceneItem::SetPropertyValueByName(const char* name, int v) { return values::SetValue(Lookup(*this, name), v); }
bool SceneItem::SetPropertyValueByName(const char* name, float v) { return values::SetValue(Lookup(*this, name), v); }
bool SceneItem::SetPropertyValueByName(const char* name, const Matrix4& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool SceneItem::SetPropertyValueByName(const char* name, const Quaternion& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool SceneItem::SetPropertyValueByName(const char* name, const Transform& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool SceneItem::SetPropertyValueByName(const char* name, const Vector2& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool SceneItem::SetPropertyValueByName(const char* name, const Vector3& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool SceneItem::SetPropertyValueByName(const char* name, const Vector4& v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool SceneItem::SetPropertyValueByName(const char* name, const tstring& v) {
  return values::SetValue(Lookup(*this, name), v);
}

bool SceneItem::SetPropertyValueByName(const char* name, const char* text) {
  if (text == nullptr) return false;
  return SetPropertyValueByName(name, tstring(text));
}
bool SceneItem::SetPropertyValueByName(const char* name, SceneItem* v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool SceneItem::SetPropertyValueByName(const char* name, PickableSceneItem* v) {
  return values::SetValue(Lookup(*this, name), v);
}
bool SceneItem::SetPropertyValueByName(const char* name, Mesh* v) { return values::SetValue(Lookup(*this, name), v); }

}  // namespace morvex
