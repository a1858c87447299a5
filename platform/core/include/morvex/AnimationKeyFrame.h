// A key frame of an animation: a time, a flag to start from the animated
// property's own value, and a value of one property type.
#pragma once

#include <string>

#include <morvex/Property.h>
#include <morvex/Transform.h>
#include <morvex/Types.h>

namespace morvex {

class Animation;

class AnimationKeyFrame {
 public:
  // How the values between two frames are found; the numbers are Animation::InterpolationMethod's.
  enum Blend : int { BlendLinear = 0, BlendSpherical = 1, BlendNone = 2 };

  AnimationKeyFrame();
  virtual ~AnimationKeyFrame();

  void SetTime(float time) { time_ = time; }
  float GetTime() const { return time_; }
  void SetUseExistingValue(bool use) { useExistingValue_ = use; }
  bool GetUseExistingValue() const { return useExistingValue_; }

  virtual AbstractProperty::Type GetType() const = 0;
  virtual std::string ToString() const;
  // The time, the flag, then the value.
  virtual void Serialize(Archive&);

  // Writes the value at `t` (0 at this frame, 1 at `next`) into the property;
  // false when `next` holds another value type or the property takes none of it.
  virtual bool WriteBetween(const AnimationKeyFrame& next, float t, Blend, bool shortestPath,
                            AbstractProperty& property) const = 0;
  // Takes the property's present value, for a frame that uses the existing value.
  virtual bool TakeValueOf(AbstractProperty& property) = 0;

  // A new frame of the property type; a type no frame animates: null.
  static AnimationKeyFrame* Create(AbstractProperty::Type);

 private:
  friend class Animation;
  float time_ = 0.0f;
  bool useExistingValue_ = false;
  const Animation* owner_ = nullptr;  // the animation that deletes it
};

// Frames of the value types animations interpolate: float, Vector2, Vector3
// (also colours), Vector4 (also colours with alpha), Quaternion, Transform.
template <class T>
class KeyFrameOf : public AnimationKeyFrame {
 public:
  explicit KeyFrameOf(AbstractProperty::Type type) : type_(type) {}
  void SetValue(const T& value) { value_ = value; }
  const T& GetValue() const { return value_; }

  AbstractProperty::Type GetType() const override { return type_; }
  std::string ToString() const override;
  void Serialize(Archive&) override;
  bool WriteBetween(const AnimationKeyFrame& next, float t, Blend, bool shortestPath,
                    AbstractProperty& property) const override;
  bool TakeValueOf(AbstractProperty& property) override;

 private:
  AbstractProperty::Type type_;
  T value_{};
};

}  // namespace morvex
