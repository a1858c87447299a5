// Which faces culling removes where it sits in the scene (0 front, 1 back, 2 both).
#pragma once

#include <morvex/SceneItem.h>

namespace morvex {

class IRenderer;
class Archive;

class CullFace : public SceneItem {
 public:
  explicit CullFace(AbstractSceneItemFactory& factory);
  ~CullFace() override;

  int GetFace() const;
  void SetFace(int face);
  void Render(double time, IRenderer& renderer) override;
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;

 private:
  int face_ = 1;
};

}  // namespace morvex
