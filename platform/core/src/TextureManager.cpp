#include <morvex/TextureManager.h>

#include <morvex/Texture.h>

namespace morvex {

TextureManager& TextureManager::GetInstance() {
  // Never destroyed: textures held by static scenes leave it during exit.
  static TextureManager* instance = new TextureManager;
  return *instance;
}

void TextureManager::Add(Texture* texture) {
  if (!texture) return;
  textures_[texture->GetImage()] = texture;
}

void TextureManager::Remove(const std::string& name) { textures_.erase(name); }

void TextureManager::Forget(const Texture& texture) {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second == &texture) {
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

Texture* TextureManager::TextureWithName(const std::string& name) {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

int TextureManager::Size() const { return static_cast<int>(textures_.size()); }

}  // namespace morvex
