// A float uniform as a FLOAT property (glUniform1f).
#pragma once

#include "MorvexGLExport.h"
#include "UniformValueProperty.h"

namespace morvex {

class MORVEXGL_EXPORT UniformFloatProperty : public UniformValueProperty<float, AbstractProperty::FLOAT> {
 public:
  using UniformValueProperty::UniformValueProperty;
};

}  // namespace morvex
