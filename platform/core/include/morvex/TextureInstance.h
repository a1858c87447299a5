// A use of a texture by image name, resolved through TextureManager each
// time it is read, so it never points at a texture that has gone.
#pragma once

#include <string>

#include <morvex/SceneItem.h>

namespace morvex {

class Archive;
class Texture;

class TextureInstance : public SceneItem {
 public:
  explicit TextureInstance(AbstractSceneItemFactory& factory);
  TextureInstance();  // from the core's own TextureInstance factory
  ~TextureInstance() override;

  void SetTextureName(const std::string& name);
  const std::string& GetTextureName() const;
  // Resolves the named texture; the renderer calls it before binding.
  void Prepare() const;
  // The texture's values, or unit 0, modulate (2) and 2D (1) without one.
  int GetTextureUnit() const;
  int GetEnvironmentMode() const;
  int GetTextureType() const;
  unsigned GetTextureID() const;  // no texture: 0

  SceneItem& operator=(const SceneItem& other) override;
  TextureInstance& operator=(const TextureInstance& other);
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;  // "TextureName"

 private:
  Texture* Resolve() const;

  std::string name_;
  mutable Texture* texture_ = nullptr;
};

}  // namespace morvex
