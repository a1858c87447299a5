#include <morvex/TextureInstance.h>

#include <morvex/Archive.h>
#include <morvex/Property.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/Texture.h>
#include <morvex/TextureManager.h>

namespace morvex {

namespace {

// The factory of instances that live inside other items (a material's
// diffuse texture), with the CLSID of the SDK's core factory; it lives as
// long as the process.
AbstractSceneItemFactory& OwnFactory() {
  static auto* factory = new SceneItemFactory<TextureInstance>(
      SceneItemType::TextureInstance, "{6A1F3C20-0032-4B7E-9C2D-8E5F4A3B2C32}", "TextureInstance", "Core", 0);
  return *factory;
}

}  // namespace

TextureInstance::TextureInstance(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
TextureInstance::TextureInstance() : SceneItem(OwnFactory()) {}
TextureInstance::~TextureInstance() = default;

void TextureInstance::SetTextureName(const std::string& name) {
  name_ = name;
  texture_ = nullptr;
}

const std::string& TextureInstance::GetTextureName() const { return name_; }

void TextureInstance::Prepare() const { Resolve(); }

Texture* TextureInstance::Resolve() const {
  texture_ = name_.empty() ? nullptr : TextureManager::GetInstance().TextureWithName(name_);
  return texture_;
}

int TextureInstance::GetTextureUnit() const {
  Texture* texture = Resolve();
  return texture ? texture->GetTextureUnit() : 0;
}

int TextureInstance::GetEnvironmentMode() const {
  Texture* texture = Resolve();
  return texture ? static_cast<int>(texture->GetEnvironmentMode()) : static_cast<int>(Texture::Modulate);
}

int TextureInstance::GetTextureType() const {
  Texture* texture = Resolve();
  return texture ? static_cast<int>(texture->GetTextureType()) : static_cast<int>(Texture::Texture2D);
}

unsigned TextureInstance::GetTextureID() const {
  Texture* texture = Resolve();
  return texture ? texture->GetTextureID() : 0u;
}

TextureInstance& TextureInstance::operator=(const TextureInstance& other) {
  if (this == &other) return *this;
  SceneItem::operator=(static_cast<const SceneItem&>(other));
  SetTextureName(other.name_);
  return *this;
}

SceneItem& TextureInstance::operator=(const SceneItem& other) {
  if (auto* instance = dynamic_cast<const TextureInstance*>(&other)) return *this = *instance;
  return SceneItem::operator=(other);
}

void TextureInstance::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  std::string name = name_;
  archive.Transfer(name);
  if (archive.IsLoading()) SetTextureName(name);
}

void TextureInstance::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<const std::string&, AbstractProperty::TEXTURE>(
      "TextureName", Delegate0<const std::string&>(this, &TextureInstance::GetTextureName),
      Delegate1<const std::string&>(this, &TextureInstance::SetTextureName)));
}

}  // namespace morvex
