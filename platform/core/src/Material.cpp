#include <morvex/Material.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IRenderer.h>
#include <morvex/MaterialManager.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/Property.h>
#include <morvex/SceneSerialiser.h>
#include <morvex/ShaderManager.h>
#include <morvex/SimpleShader.h>

namespace morvex {

namespace {

const char* const kSourceFile = "platform/core/Material";

}  // namespace

Material::Material(AbstractSceneItemFactory& factory) : BranchSceneItem(factory) {
  MaterialManager::GetInstance().Add(this);
}

Material::~Material() {
  while (PickableSceneItem* user = firstUser_) {
    firstUser_ = user->nextMaterialUser_;
    user->ForgetDestroyedMaterial();
  }
  MaterialManager::GetInstance().Remove(this);
  SetShader(nullptr);
}

void Material::Init() {
  SetIsTransparent(false);
  SetDiffuseTextureName("");
  SetShader(nullptr);
}

bool Material::GetIsTransparent() const { return transparent_; }
void Material::SetIsTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  UpdateUsers();
}

void Material::UpdateUsers() {
  for (PickableSceneItem* user = firstUser_; user; user = user->nextMaterialUser_) user->UpdateMaterialKeyFields();
}

void Material::SetDiffuseTextureName(const std::string& name) { diffuseTexture_.SetTextureName(name); }
const std::string& Material::GetDiffuseTextureName() const { return diffuseTexture_.GetTextureName(); }
const TextureInstance& Material::GetDiffuseTexture() const { return diffuseTexture_; }
bool Material::HasDiffuseTexture() const { return !diffuseTexture_.GetTextureName().empty(); }

void Material::SetShader(SimpleShader* shader) {
  if (shader == shader_) return;
  if (shader) shader->AddRef();
  SimpleShader* previous = shader_;
  shader_ = shader;
  if (previous) previous->Release();
}

SimpleShader* Material::GetShader() const { return shader_; }

void Material::Render(double time, IRenderer& renderer) {
  renderer.PushMaterial(*this);
  if (HasDiffuseTexture()) renderer.SetTexture(diffuseTexture_);
  for (int i = 0; i < GetChildCount(); ++i) {
    if (SceneItem* child = GetChildAtIndex(i)) child->Render(time, renderer);
  }
}

void Material::ResetRendererState(IRenderer& renderer) {
  for (int i = GetChildCount() - 1; i >= 0; --i) {
    if (SceneItem* child = GetChildAtIndex(i)) child->ResetRendererState(renderer);
  }
  renderer.PopMaterial(*this);
}

void Material::RenderPost(double, IRenderer& renderer) { ResetRendererState(renderer); }

bool Material::GetVisitChildren() const { return false; }

Material& Material::operator=(const Material& other) {
  if (this == &other) return *this;
  BranchSceneItem::operator=(static_cast<const BranchSceneItem&>(other));
  SetIsTransparent(other.transparent_);
  SetDiffuseTextureName(other.GetDiffuseTextureName());
  SetShader(other.shader_);
  return *this;
}

SceneItem& Material::operator=(const SceneItem& other) {
  if (auto* material = dynamic_cast<const Material*>(&other)) return *this = *material;
  return BranchSceneItem::operator=(other);
}

// After the branch record: transparent flag, diffuse texture name, shader id
// (0: none) and whether the shader's own record follows. A shader that is not
// in the scene tree is written here, so saving never drops it.
void Material::Serialize(Archive& archive) {
  BranchSceneItem::Serialize(archive);
  archive.Transfer(transparent_);
  std::string textureName = GetDiffuseTextureName();
  archive.Transfer(textureName);
  int32_t shaderId = shader_ ? shader_->GetId() : 0;
  archive.Transfer(shaderId);
  bool inlineShader = shader_ && !shader_->GetParent();
  archive.Transfer(inlineShader);
  if (!archive.IsLoading()) {
    if (inlineShader) shader_->Serialize(archive);
    return;
  }
  // The record may have given the material another id and transparency.
  UpdateUsers();
  SetDiffuseTextureName(textureName);
  SetShader(nullptr);
  loadedShaderId_ = 0;
  if (!inlineShader) {
    loadedShaderId_ = shaderId;
    return;
  }
  SceneItem* item = SceneItem::Unserialize(archive);
  auto* shader = dynamic_cast<SimpleShader*>(item);
  if (!shader) {
    if (item) {
      item->AddRef();
      item->Release();
    }
    MORVEX_THROW("Material '" + GetInstanceName() + "': the saved shader is not a SimpleShader");
  }
  SetShader(shader);
}

void Material::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  BranchSceneItem::OnSceneItemsLoaded(serialiser);
  if (loadedShaderId_ == 0) return;
  auto* shader = dynamic_cast<SimpleShader*>(serialiser.GetSceneItemById(loadedShaderId_));
  // A shader of the live scene outside this load (a scene merged into it).
  ShaderManager& shaders = ShaderManager::GetInstance();
  for (int i = shaders.Size() - 1; !shader && i >= 0; --i) {
    if (shaders.ItemAtIndex(i)->GetId() == loadedShaderId_) shader = shaders.ItemAtIndex(i);
  }
  SetShader(shader);
  loadedShaderId_ = 0;
}

void Material::ExtendPropertyMap() {
  BranchSceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<bool>("Transparent", Delegate0<bool>(this, &Material::GetIsTransparent),
                                                 Delegate1<bool>(this, &Material::SetIsTransparent)));
  properties_->push_back(new TypedProperty<const std::string&, AbstractProperty::TEXTURE>(
      "DiffuseTexture", Delegate0<const std::string&>(this, &Material::GetDiffuseTextureName),
      Delegate1<const std::string&>(this, &Material::SetDiffuseTextureName)));
  properties_->push_back(new SceneItemDerivedProperty<SimpleShader>(
      "Shader", SceneItemType::SimpleShader, "", Delegate0<SimpleShader*>(this, &Material::GetShader),
      Delegate1<SimpleShader*>(this, &Material::SetShader)));
}

Material* CastSceneItemToMaterial(SceneItem* item) { return dynamic_cast<Material*>(item); }

}  // namespace morvex
