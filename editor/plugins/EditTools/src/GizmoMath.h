// Small vector helpers the gizmo tools share.
#pragma once

#include <morvex/Types.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace edittools {

// -90 degrees about Z and +90 degrees about X, applied after an orientation.
inline morvex::Quaternion QuarterTurnZ() {
  const float c = std::cos(glm::radians(45.0f)), s = std::sin(glm::radians(45.0f));
  return morvex::Quaternion(c, 0.0f, 0.0f, -s);
}
inline morvex::Quaternion QuarterTurnX() {
  const float c = std::cos(glm::radians(45.0f)), s = std::sin(glm::radians(45.0f));
  return morvex::Quaternion(c, s, 0.0f, 0.0f);
}

// A unit vector, or nothing for a zero or non-finite vector, which has no
// direction to normalise (NaN would reach the transforms otherwise).
inline std::optional<morvex::Vector3> Direction(const morvex::Vector3& v) {
  const float length = glm::length(v);
  if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
  return v / length;
}

// acos of a dot product of unit vectors that rounding may push past 1.
inline float SafeAcos(float cosine) { return std::acos(std::clamp(cosine, -1.0f, 1.0f)); }

inline morvex::Vector3 ApplyToDirection(const morvex::Matrix4& m, const morvex::Vector3& v) {
  return morvex::Vector3(m * morvex::Vector4(v, 0.0f));
}
inline morvex::Vector3 ApplyToPoint(const morvex::Matrix4& m, const morvex::Vector3& p) {
  return morvex::Vector3(m * morvex::Vector4(p, 1.0f));
}

}  // namespace edittools
