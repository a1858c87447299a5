#include "CellShaderGL.h"

#include <morvex/Slot.h>

namespace morvex {

CellShaderGL::CellShaderGL(AbstractSceneItemFactory& factory) : CellShader(factory) {}

CellShaderGL::~CellShaderGL() = default;

void CellShaderGL::ExtendPropertyMap() { CellShader::ExtendPropertyMap(); }

void CellShaderGL::ExtendSlotMap() {
  if (slots_ == nullptr) {
    return;
  }
  slots_->push_back(new TypedSceneItemSlot<const Vector3&>(
      this, "LightPosition", Delegate1<const Vector3&, void>(this, &CellShader::SetLightPosition), false));
}

}  // namespace morvex
