// The factories this module contributes, in their fixed order. Each item's
// owner adds its factory's line (and the include it needs) at its place in
// the list below when the item lands.
#include "OpenGLRenderer.h"
#include "TextureGL.h"

#include <morvex/SceneItemFactory.h>

namespace morvex {

void OpenGLRenderer::RegisterFactories()
{
  // In this order: fragment, vertex and geometry shader (ShaderGL), shader
  // program (ShaderProgramGL), texture (TextureGL), checkerboard shader
  // (CheckerboardShaderGL).
  factories_.Add(*new SceneItemFactory<TextureGL>(SceneItemType::Texture, "{85705FE3-026F-4aec-8822-DAE7BCFA34C9}",
                                                  "Texture", "Texturing", 0));
}

}  // namespace morvex
