// An int uniform as an INT property (glUniform1i).
#pragma once

#include "MorvexGLExport.h"
#include "UniformValueProperty.h"

namespace morvex {

class MORVEXGL_EXPORT UniformIntProperty : public UniformValueProperty<int, AbstractProperty::INT> {
 public:
  using UniformValueProperty::UniformValueProperty;
};

}  // namespace morvex
