#include <morvex/Texture.h>

#include <morvex/Property.h>
#include <morvex/TextureManager.h>

namespace morvex {

Texture::Texture(AbstractSceneItemFactory& factory) : BranchSceneItem(factory) {}

Texture::~Texture() { TextureManager::GetInstance().Forget(*this); }

Texture& Texture::operator=(const Texture& other) {
  if (this != &other) BranchSceneItem::operator=(static_cast<const BranchSceneItem&>(other));
  return *this;
}

void Texture::ExtendPropertyMap() {
  BranchSceneItem::ExtendPropertyMap();
  if (!properties_) return;
  using LoadFile = void (Texture::*)(const std::string&);
  properties_->push_back(
      new FilePathProperty("Image", FilePathProperty::GetterDelegate(this, &Texture::GetImage),
                           FilePathProperty::SetterDelegate(this, static_cast<LoadFile>(&Texture::SetImage)),
                           "Images (*.png *.jpg *.jpeg *.bmp *.tga *.dds)"));
  properties_->push_back(new TypedProperty<int>("TextureUnit", Delegate0<int>(this, &Texture::GetTextureUnit),
                                                Delegate1<int>(this, &Texture::SetTextureUnit)));
  properties_->push_back(new TypedProperty<bool>("InvertY", Delegate0<bool>(this, &Texture::GetInvertY),
                                                 Delegate1<bool>(this, &Texture::SetInvertY)));
}

}  // namespace morvex
