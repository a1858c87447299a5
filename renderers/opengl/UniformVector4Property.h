// A vec4 uniform as a VECTOR4 property (glUniform4f).
#pragma once

#include "MorvexGLExport.h"
#include "UniformValueProperty.h"

namespace morvex {

class MORVEXGL_EXPORT UniformVector4Property : public UniformValueProperty<const Vector4&, AbstractProperty::VECTOR4> {
 public:
  using UniformValueProperty::UniformValueProperty;
};

}  // namespace morvex
