#include <morvex/ShaderManager.h>

#include <algorithm>

namespace morvex {

ShaderManager& ShaderManager::GetInstance() {
  // Never destroyed: shaders held by static scenes leave it during exit.
  static ShaderManager* instance = new ShaderManager;
  return *instance;
}

void ShaderManager::Add(SimpleShader* shader) {
  if (!shader || std::find(shaders_.begin(), shaders_.end(), shader) != shaders_.end()) return;
  shaders_.push_back(shader);
}

void ShaderManager::Remove(SimpleShader* shader) {
  shaders_.erase(std::remove(shaders_.begin(), shaders_.end(), shader), shaders_.end());
}

int ShaderManager::Size() const { return static_cast<int>(shaders_.size()); }

SimpleShader* ShaderManager::ItemAtIndex(int index) {
  if (index < 0 || index >= Size()) return nullptr;
  return shaders_[static_cast<size_t>(index)];
}

}  // namespace morvex
