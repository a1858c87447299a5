// A vec3 uniform as a VECTOR3 property (glUniform3f).
#pragma once

#include "MorvexGLExport.h"
#include "UniformValueProperty.h"

namespace morvex {

class MORVEXGL_EXPORT UniformVector3Property : public UniformValueProperty<const Vector3&, AbstractProperty::VECTOR3> {
 public:
  using UniformValueProperty::UniformValueProperty;
};

}  // namespace morvex
