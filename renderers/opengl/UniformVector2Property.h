// A vec2 uniform as a VECTOR2 property (glUniform2f).
#pragma once

#include "MorvexGLExport.h"
#include "UniformValueProperty.h"

namespace morvex {

class MORVEXGL_EXPORT UniformVector2Property : public UniformValueProperty<const Vector2&, AbstractProperty::VECTOR2> {
 public:
  using UniformValueProperty::UniformValueProperty;
};

}  // namespace morvex
