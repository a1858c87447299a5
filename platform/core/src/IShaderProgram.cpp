#include <morvex/IShaderProgram.h>

namespace morvex {

IShaderProgram::IShaderProgram(AbstractSceneItemFactory& factory) : BranchSceneItem(factory) {}
IShaderProgram::~IShaderProgram() = default;

bool IShaderProgram::GetIsWindowListener() const { return true; }

}  // namespace morvex
