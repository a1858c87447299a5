// The current drawing colour, set where it sits in the scene (typically a
// material's child) and put back to white afterwards.
#pragma once

#include <morvex/SceneItem.h>
#include <morvex/Types.h>

namespace morvex {

class IRenderer;
class Archive;

class Color : public SceneItem {
 public:
  explicit Color(AbstractSceneItemFactory& factory);
  ~Color() override;

  const Vector3& GetColor() const;
  void SetColor(const Vector3& colour);

  void Render(double time, IRenderer& renderer) override;
  void ResetRendererState(IRenderer& renderer) override;
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;  // "Color" (RGB)

 private:
  Vector3 colour_{1.0f, 1.0f, 1.0f};
};

Color* CastSceneItemToColor(SceneItem* item);

}  // namespace morvex
