// How polygons are drawn where it sits in the scene: face (0 front, 1 back, 2 both)
// and mode (0 points, 1 lines, 2 filled).
#pragma once

#include <morvex/SceneItem.h>

namespace morvex {

class IRenderer;
class Archive;

class PolygonMode : public SceneItem {
 public:
  explicit PolygonMode(AbstractSceneItemFactory& factory);
  ~PolygonMode() override;

  int GetFace() const;
  void SetFace(int face);
  int GetMode() const;
  void SetMode(int mode);
  void Render(double time, IRenderer& renderer) override;
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;

 private:
  int face_ = 2;
  int mode_ = 2;
};

}  // namespace morvex
