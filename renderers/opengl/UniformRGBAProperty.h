// A vec4 colour uniform as an RGBA property (glUniform4f).
#pragma once

#include "MorvexGLExport.h"
#include "UniformValueProperty.h"

namespace morvex {

class MORVEXGL_EXPORT UniformRGBAProperty : public UniformValueProperty<const Vector4&, AbstractProperty::RGBA> {
 public:
  using UniformValueProperty::UniformValueProperty;
};

}  // namespace morvex
