// Registry of textures by image name.
#pragma once

#include <map>
#include <string>

namespace morvex {

class Texture;

class TextureManager {
 public:
  static TextureManager& GetInstance();
  // Keyed by the texture's GetImage(); replaces an entry of the same name.
  void Add(Texture* texture);
  void Remove(const std::string& name);  // erases that name's entry
  // Erases every entry that names this texture (its destructor calls it).
  void Forget(const Texture& texture);
  Texture* TextureWithName(const std::string& name);  // none: null
  int Size() const;

 private:
  TextureManager() = default;
  std::map<std::string, Texture*> textures_;
};

}  // namespace morvex
