// The renderer's side of the core's cel-shading item: its maps, with a slot
// through which signals move the light it shades by.
#pragma once

#include "MorvexGLExport.h"

#include <morvex/CellShader.h>

namespace morvex {

class MORVEXGL_EXPORT CellShaderGL : public CellShader {
 public:
  explicit CellShaderGL(AbstractSceneItemFactory& factory);
  ~CellShaderGL() override;

  void ExtendPropertyMap() override;
  // "LightPosition(const Vector3&)", calling SetLightPosition.
  void ExtendSlotMap() override;
};

}  // namespace morvex
