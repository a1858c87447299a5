#include <morvex/IShader.h>

namespace morvex {

IShader::IShader(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
IShader::~IShader() = default;

}  // namespace morvex
