#include <morvex/SceneRenderer.h>

namespace morvex {
namespace SceneRenderer {

Callback::~Callback() = default;

}  // namespace SceneRenderer
}  // namespace morvex
