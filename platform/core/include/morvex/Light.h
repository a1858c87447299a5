// A light source the renderer applies to its fixed-function lighting; shown
// in the scene through its visual item. The renderer hands out its index.
#pragma once

#include <morvex/PickableSceneItemWithVisualMetaphor.h>
#include <morvex/Property.h>
#include <morvex/Signal.h>
#include <morvex/Types.h>

namespace morvex {

class IRenderer;
class Archive;

class Light : public PickableSceneItemWithVisualMetaphor {
 public:
  // A fixed underlying type: scripts pass any number through unchecked.
  enum LightType : int { Directional = 0, Positional = 1, Spotlight = 2 };

  explicit Light(AbstractSceneItemFactory& factory);
  ~Light() override;

  virtual int GetLightId() const;
  virtual void SetLightId(int id);
  virtual bool GetOn() const;
  virtual void SetOn(bool on);
  virtual void ToggleOnOff();
  virtual LightType GetLightType() const;
  virtual void SetLightType(LightType type);
  virtual const Vector3& GetPosition() const;
  virtual void SetPosition(const Vector3& position);
  virtual const Vector3& GetSpotlightDirection() const;
  virtual void SetSpotlightDirection(const Vector3& direction);
  virtual const Vector4& GetAmbient() const;
  virtual void SetAmbient(const Vector4& colour);
  virtual const Vector4& GetDiffuse() const;
  virtual void SetDiffuse(const Vector4& colour);
  virtual const Vector4& GetSpecular() const;
  virtual void SetSpecular(const Vector4& colour);
  virtual const Vector3& GetAttenuation() const;
  virtual void SetAttenuation(const Vector3& attenuation);
  virtual float GetSpotlightCutOffAngle() const;
  virtual void SetSpotlightCutOffAngle(float degrees);
  virtual float GetSpotlightExponent() const;
  virtual void SetSpotlightExponent(float exponent);
  virtual bool SeperateSpecularColour() const;
  virtual void SeperateSpecularColour(bool separate);

  void OnSignalConnectedToSlot(const AbstractSignal& signal) override;
  void RenderPickable(double time, IRenderer& renderer, bool pickPass) override;
  bool GetApplyMaterial() const override;
  void Render(double time, IRenderer& renderer) override;
  // Moving the item moves the light.
  void OnTransformChanged() override;
  SceneItem& operator=(const SceneItem& other) override;
  Light& operator=(const Light& other);
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;

  Vector3SignalForSceneItem positionChanged_;

 private:
  int lightId_ = -1;
  bool on_ = true;
  LightType type_ = Positional;
  Vector3 position_{0.0f, 0.0f, 1.0f};
  Vector3 spotDirection_{0.0f, 0.0f, -1.0f};
  Vector4 ambient_{0.0f, 0.0f, 0.0f, 1.0f};
  Vector4 diffuse_{1.0f, 1.0f, 1.0f, 1.0f};
  Vector4 specular_{1.0f, 1.0f, 1.0f, 1.0f};
  Vector3 attenuation_{1.0f, 0.0f, 0.0f};
  float cutOff_ = 180.0f;
  float exponent_ = 0.0f;
  bool separateSpecular_ = false;
};

template <>
struct EnumNames<Light::LightType> {
  static AbstractEnumProperty::ENUM_NAME_VALUES Get();
};

Light* CastSceneItemToLight(SceneItem* item);

}  // namespace morvex
