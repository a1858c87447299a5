#include "UniformTextureProperty.h"

#include "UniformValueProperty.h"

#include <morvex/Archive.h>
#include <morvex/Texture.h>
#include <morvex/TextureManager.h>

namespace morvex {

UniformTextureProperty::UniformTextureProperty(const std::string& name, unsigned int program, int location)
    : UniformProperty(program, location) {
  name_ = name;
}

AbstractProperty::Type UniformTextureProperty::GetType() const { return AbstractProperty::TEXTURE; }

void UniformTextureProperty::SetValue(const std::string& textureName) {
  if (&textureName != &textureName_) {
    textureName_ = textureName;
  }
  if (textureName_.empty()) {
    return;
  }
  Texture* texture = TextureManager::GetInstance().TextureWithName(textureName_);
  if (texture == nullptr) {
    return;
  }
  uniformgl::Send(program_, location_, texture->GetTextureUnit());
}

const std::string& UniformTextureProperty::GetValue() { return textureName_; }

void UniformTextureProperty::Serialize(Archive& archive) {
  UniformProperty::Serialize(archive);
  archive.Transfer(name_);
  archive.Transfer(textureName_);
}

void UniformTextureProperty::Apply() { SetValue(textureName_); }

}  // namespace morvex
