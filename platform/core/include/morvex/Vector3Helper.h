// Builds a vector from three numbers, for callers (scripts) that cannot make
// a glm value themselves, and reads its components back.
#pragma once

#include <morvex/Types.h>

namespace morvex {

class Vector3Helper {
 public:
  Vector3Helper() = default;

  void Init(float x, float y, float z);
  const Vector3& ToVector3() const;
  float GetX() const;
  float GetY() const;
  float GetZ() const;

 private:
  Vector3 value_{0.0f};
};

}  // namespace morvex
