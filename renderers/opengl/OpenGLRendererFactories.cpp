// The factories this module contributes, in their fixed order. Each item's
// owner adds its factory's line (and the include it needs) at its place in
// the list below when the item lands.
#include "OpenGLRenderer.h"

namespace morvex {

void OpenGLRenderer::RegisterFactories()
{
  // In this order: fragment, vertex and geometry shader (ShaderGL), shader
  // program (ShaderProgramGL), texture (TextureGL), checkerboard shader
  // (CheckerboardShaderGL).
}

}  // namespace morvex
