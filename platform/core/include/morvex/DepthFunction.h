// The comparison the depth test uses where it sits in the scene (0 never, 1 always,
// 2 less, 3 less or equal, 4 equal, 5 greater or equal, 6 greater, 7 not equal).
#pragma once

#include <morvex/SceneItem.h>

namespace morvex {

class IRenderer;
class Archive;

class DepthFunction : public SceneItem {
 public:
  explicit DepthFunction(AbstractSceneItemFactory& factory);
  ~DepthFunction() override;

  int GetFunction() const;
  void SetFunction(int function);
  void Render(double time, IRenderer& renderer) override;
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;

 private:
  int function_ = 2;
};

}  // namespace morvex
