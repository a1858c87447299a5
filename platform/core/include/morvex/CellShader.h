// Base of the renderer's cel-shading item: the light position it shades by.
#pragma once

#include <morvex/BranchSceneItem.h>
#include <morvex/Types.h>

namespace morvex {

class Archive;

class CellShader : public BranchSceneItem {
 public:
  explicit CellShader(AbstractSceneItemFactory& factory);
  ~CellShader() override;
  virtual void SetLightPosition(const Vector3& position);
  const Vector3& GetLightPosition() const;
  void ExtendPropertyMap() override;
  void Serialize(Archive& archive) override;
  SceneItem& operator=(const SceneItem& other) override;

 private:
  Vector3 lightPosition_{0.0f, 10.0f, 10.0f};
};

}  // namespace morvex
