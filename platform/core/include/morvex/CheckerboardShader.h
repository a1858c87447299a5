// Base of the renderer's checkerboard item: the GLSL pair that paints a
// procedural checkerboard and its four parameters.
#pragma once

#include <string>

#include <morvex/BranchSceneItem.h>
#include <morvex/Types.h>

namespace morvex {

class Archive;

class CheckerboardShader : public BranchSceneItem {
 public:
  explicit CheckerboardShader(AbstractSceneItemFactory& factory);
  ~CheckerboardShader() override;

  // Each marks the item changed, so the renderer sends the values again.
  void SetColor1(const Vector3& colour);
  void SetColor2(const Vector3& colour);
  void SetAverageColor(const Vector3& colour);
  void SetFrequency(float frequency);
  const Vector3& GetColor1() const;
  const Vector3& GetColor2() const;
  const Vector3& GetAverageColor() const;
  float GetFrequency() const;

  CheckerboardShader& operator=(const CheckerboardShader& other);
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;

 protected:
  virtual void Init();

  std::string vertexShaderText_, fragmentShaderText_;
  Vector3 color1_{1, 1, 1}, color2_{0, 0, 0}, avgColor_{0.5f, 0.5f, 0.5f};
  float frequency_ = 8;
};

}  // namespace morvex
