// A vec3 colour uniform as an RGB property (glUniform3f).
#pragma once

#include "MorvexGLExport.h"
#include "UniformValueProperty.h"

namespace morvex {

class MORVEXGL_EXPORT UniformRGBProperty : public UniformValueProperty<const Vector3&, AbstractProperty::RGB> {
 public:
  using UniformValueProperty::UniformValueProperty;
};

}  // namespace morvex
