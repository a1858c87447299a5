// The factories this module contributes, in their fixed order. Each item's
// owner adds its factory's line (and the include it needs) when the item lands.
#include "OpenGLRenderer.h"

namespace morvex {

void OpenGLRenderer::RegisterFactories()
{
}

}  // namespace morvex
