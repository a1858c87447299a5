#include <morvex/IRenderer.h>

namespace morvex {

IRenderer::~IRenderer() = default;

}  // namespace morvex
