// The names under which the module's enumerations are shown to users.
#pragma once

#include <morvex/Property.h>

namespace morvex {

inline AbstractEnumProperty::ENUM_NAME_VALUES TickModeNames() {
  return {{"Independent", 0}, {"Fixed to frame rate", 1}};
}

inline AbstractEnumProperty::ENUM_NAME_VALUES CollisionShapeNames() {
  return {{"Sphere", 0}, {"Box", 1}, {"Height Map", 2}};
}

inline AbstractEnumProperty::ENUM_NAME_VALUES EmitModeNames() { return {{"Automatic", 0}, {"Custom", 1}}; }

}  // namespace morvex
