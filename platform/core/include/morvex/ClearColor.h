// The colour the frame is cleared to.
#pragma once

#include <morvex/SceneItem.h>
#include <morvex/Types.h>

namespace morvex {

class IRenderer;
class Archive;

class ClearColor : public SceneItem {
 public:
  explicit ClearColor(AbstractSceneItemFactory& factory);
  ~ClearColor() override;

  const Vector4& GetColor() const;
  void SetColor(const Vector4& colour);

  void Render(double time, IRenderer& renderer) override;
  void ResetRendererState(IRenderer& renderer) override;
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;  // "Color" (RGBA)

 private:
  Vector4 colour_{0.0f, 0.0f, 0.0f, 1.0f};
};

ClearColor* CastSceneItemToClearColor(SceneItem* item);

}  // namespace morvex
