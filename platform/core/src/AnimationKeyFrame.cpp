#include <morvex/AnimationKeyFrame.h>

#include <cmath>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include <morvex/Archive.h>

#include "PropertyValues.h"

namespace morvex {

namespace {

// Each value as its numbers, in a fixed order: vectors x, y, z, w;
// quaternions w, x, y, z; a transform's position, orientation, scale.
template <class T>
struct Numbers;

template <>
struct Numbers<float> {
  static constexpr int count = 1;
  static void Out(const float& v, float* n) { n[0] = v; }
  static void In(float& v, const float* n) { v = n[0]; }
};

template <int N>
struct VectorNumbers {
  static constexpr int count = N;
  template <class V>
  static void Out(const V& v, float* n) {
    for (int i = 0; i < N; ++i) n[i] = v[i];
  }
  template <class V>
  static void In(V& v, const float* n) {
    for (int i = 0; i < N; ++i) v[i] = n[i];
  }
};
template <>
struct Numbers<Vector2> : VectorNumbers<2> {};
template <>
struct Numbers<Vector3> : VectorNumbers<3> {};
template <>
struct Numbers<Vector4> : VectorNumbers<4> {};

template <>
struct Numbers<Quaternion> {
  static constexpr int count = 4;
  static void Out(const Quaternion& q, float* n) {
    n[0] = q.w;
    n[1] = q.x;
    n[2] = q.y;
    n[3] = q.z;
  }
  static void In(Quaternion& q, const float* n) { q = Quaternion(n[0], n[1], n[2], n[3]); }
};

template <>
struct Numbers<Transform> {
  static constexpr int count = 10;
  static void Out(const Transform& t, float* n) {
    Numbers<Vector3>::Out(t.Position(), n);
    Numbers<Quaternion>::Out(t.Orientation(), n + 3);
    Numbers<Vector3>::Out(t.Scale(), n + 7);
  }
  static void In(Transform& t, const float* n) {
    Vector3 position, scale;
    Quaternion orientation;
    Numbers<Vector3>::In(position, n);
    Numbers<Quaternion>::In(orientation, n + 3);
    Numbers<Vector3>::In(scale, n + 7);
    t = Transform(position, orientation, scale);
  }
};

template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}

Quaternion BlendRotation(const Quaternion& a, Quaternion b, float t, AnimationKeyFrame::Blend blend, bool shortest) {
  if (shortest && glm::dot(a, b) < 0.0f) b = -b;
  // glm::mix, not glm::slerp, which always takes the short way.
  if (blend == AnimationKeyFrame::BlendSpherical) return glm::mix(a, b, t);
  const Quaternion q = a * (1.0f - t) + b * t;
  const float length = glm::length(q);
  return length > 0.0f ? q / length : a;
}

template <class T>
T BlendValue(const T& a, const T& b, float t, AnimationKeyFrame::Blend, bool) {
  return Lerp(a, b, t);
}

template <>
Quaternion BlendValue(const Quaternion& a, const Quaternion& b, float t, AnimationKeyFrame::Blend blend,
                      bool shortest) {
  return BlendRotation(a, b, t, blend, shortest);
}

template <>
Transform BlendValue(const Transform& a, const Transform& b, float t, AnimationKeyFrame::Blend blend, bool shortest) {
  return Transform(Lerp(a.Position(), b.Position(), t),
                   BlendRotation(a.Orientation(), b.Orientation(), t, blend, shortest), Lerp(a.Scale(), b.Scale(), t));
}

}  // namespace

AnimationKeyFrame::AnimationKeyFrame() = default;
AnimationKeyFrame::~AnimationKeyFrame() = default;

std::string AnimationKeyFrame::ToString() const {
  std::ostringstream text;
  text << "KeyFrame time " << time_ << (useExistingValue_ ? " existing value" : "");
  return text.str();
}

void AnimationKeyFrame::Serialize(Archive& archive) {
  archive.Transfer(time_);
  archive.Transfer(useExistingValue_);
}

AnimationKeyFrame* AnimationKeyFrame::Create(AbstractProperty::Type type) {
  switch (type) {
    case AbstractProperty::FLOAT:
      return new KeyFrameOf<float>(type);
    case AbstractProperty::VECTOR2:
      return new KeyFrameOf<Vector2>(type);
    case AbstractProperty::VECTOR3:
    case AbstractProperty::RGB:
      return new KeyFrameOf<Vector3>(type);
    case AbstractProperty::VECTOR4:
    case AbstractProperty::RGBA:
      return new KeyFrameOf<Vector4>(type);
    case AbstractProperty::QUATERNION:
      return new KeyFrameOf<Quaternion>(type);
    case AbstractProperty::TRANSFORM:
      return new KeyFrameOf<Transform>(type);
    default:
      return nullptr;
  }
}

template <class T>
std::string KeyFrameOf<T>::ToString() const {
  float n[Numbers<T>::count];
  Numbers<T>::Out(value_, n);
  std::ostringstream text;
  text << AnimationKeyFrame::ToString() << " value";
  for (float x : n) text << ' ' << x;
  return text.str();
}

template <class T>
void KeyFrameOf<T>::Serialize(Archive& archive) {
  AnimationKeyFrame::Serialize(archive);
  float n[Numbers<T>::count];
  Numbers<T>::Out(value_, n);
  for (float& x : n) archive.Transfer(x);
  if (archive.IsLoading()) Numbers<T>::In(value_, n);
}

template <class T>
bool KeyFrameOf<T>::WriteBetween(const AnimationKeyFrame& next, float t, Blend blend, bool shortestPath,
                                 AbstractProperty& property) const {
  auto* other = dynamic_cast<const KeyFrameOf<T>*>(&next);
  if (other == nullptr) return false;
  if (blend == BlendNone) return values::SetValue(&property, t < 1.0f ? value_ : other->value_);
  return values::SetValue(&property, BlendValue(value_, other->value_, t, blend, shortestPath));
}

template <class T>
bool KeyFrameOf<T>::TakeValueOf(AbstractProperty& property) {
  return values::GetValue(&property, value_);
}

template class KeyFrameOf<float>;
template class KeyFrameOf<Vector2>;
template class KeyFrameOf<Vector3>;
template class KeyFrameOf<Vector4>;
template class KeyFrameOf<Quaternion>;
template class KeyFrameOf<Transform>;

}  // namespace morvex
