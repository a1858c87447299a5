// Global lighting settings: ambient intensity, colour control, local viewer,
// two-sided lighting (which one, by model number).
#pragma once

#include <morvex/SceneItem.h>
#include <morvex/Types.h>

namespace morvex {

class IRenderer;
class Archive;

class LightModel : public SceneItem {
 public:
  explicit LightModel(AbstractSceneItemFactory& factory);
  ~LightModel() override;

  int GetModel() const;
  void SetModel(int model);
  const Vector4& GetRGBAIntensity() const;
  void SetRGBAIntensity(const Vector4& intensity);
  int GetColorControl() const;
  void SetColorControl(int control);
  float GetSpecularReflectionAngle() const;
  void SetSpecularReflectionAngle(float angle);

  void Render(double time, IRenderer& renderer) override;
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;

 private:
  int model_ = 0;
  Vector4 intensity_{0.2f, 0.2f, 0.2f, 1.0f};
  int colorControl_ = 0;
  float specularAngle_ = 0.0f;
};

}  // namespace morvex
