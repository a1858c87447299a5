// Builds a four-component vector from numbers, for callers (scripts) that
// cannot make a glm value themselves, and reads its components back.
#pragma once

#include <morvex/Types.h>

namespace morvex {

class Vector4Helper {
 public:
  Vector4Helper() = default;
  ~Vector4Helper();

  void Init(float x, float y, float z, float w);
  const Vector4& ToVector4() const;
  float GetX() const;
  float GetY() const;
  float GetZ() const;
  float GetW() const;

 private:
  Vector4 value_{0.0f};
};

}  // namespace morvex
