// Flat or smooth shading where it sits in the scene (1 smooth, anything else flat).
#pragma once

#include <morvex/SceneItem.h>

namespace morvex {

class IRenderer;
class Archive;

class ShadeModel : public SceneItem {
 public:
  explicit ShadeModel(AbstractSceneItemFactory& factory);
  ~ShadeModel() override;

  int GetModel() const;
  void SetModel(int model);
  void Render(double time, IRenderer& renderer) override;
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;

 private:
  int model_ = 1;
};

}  // namespace morvex
