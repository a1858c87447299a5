// How a pickable item looks: transparency, a diffuse texture, an optional
// shader, and render-state children (colours, textures) applied around it.
#pragma once

#include <string>

#include <morvex/BranchSceneItem.h>
#include <morvex/TextureInstance.h>

namespace morvex {

class IRenderer;
class Archive;
class PickableSceneItem;
class SceneSerialiser;
class SimpleShader;

class Material : public BranchSceneItem {
 public:
  explicit Material(AbstractSceneItemFactory& factory);
  ~Material() override;

  // Back to a plain opaque material: no texture, no shader.
  void Init();
  bool GetIsTransparent() const;
  void SetIsTransparent(bool transparent);
  void SetDiffuseTextureName(const std::string& name);
  const std::string& GetDiffuseTextureName() const;
  const TextureInstance& GetDiffuseTexture() const;
  bool HasDiffuseTexture() const;
  void SetShader(SimpleShader* shader);  // holds a reference
  SimpleShader* GetShader() const;

  void Render(double time, IRenderer& renderer) override;
  void ResetRendererState(IRenderer& renderer) override;
  // The scene traversal's closing pass: a material kept in the tree (so that
  // it is saved) is undone right after its pass, not left applied.
  void RenderPost(double time, IRenderer& renderer) override;
  bool GetVisitChildren() const override;
  SceneItem& operator=(const SceneItem& other) override;
  Material& operator=(const Material& other);
  void Serialize(Archive& archive) override;
  void OnSceneItemsLoaded(SceneSerialiser& serialiser) override;
  void ExtendPropertyMap() override;

 private:
  friend class PickableSceneItem;
  // Tells every item that uses the material its id and transparency again.
  void UpdateUsers();

  bool transparent_ = false;
  // The items whose material this is, linked through them.
  PickableSceneItem* firstUser_ = nullptr;
  TextureInstance diffuseTexture_;
  SimpleShader* shader_ = nullptr;
  int loadedShaderId_ = 0;
};

Material* CastSceneItemToMaterial(SceneItem* item);

}  // namespace morvex
