#include <morvex/Light.h>

#include <morvex/Archive.h>
#include <morvex/IRenderer.h>
#include <morvex/SDK.h>
#include <morvex/Slot.h>

#include "RecordFields.h"

namespace morvex {

AbstractEnumProperty::ENUM_NAME_VALUES EnumNames<Light::LightType>::Get() {
  return {{"Directional", Light::Directional}, {"Positional", Light::Positional}, {"Spotlight", Light::Spotlight}};
}

Light::Light(AbstractSceneItemFactory& factory)
    : PickableSceneItemWithVisualMetaphor(factory), positionChanged_("PositionChanged", false) {
  positionChanged_.SetSceneItem(*this);
  SetTransformPosition(position_);
  SDK::GetInstance().GetRenderer().OnCreated(*this);
}

Light::~Light() { SDK::GetInstance().GetRenderer().OnAboutToDestroy(*this); }

int Light::GetLightId() const { return lightId_; }
void Light::SetLightId(int id) { lightId_ = id; }
bool Light::GetOn() const { return on_; }
void Light::SetOn(bool on) { on_ = on; }
void Light::ToggleOnOff() { SetOn(!GetOn()); }
Light::LightType Light::GetLightType() const { return type_; }
void Light::SetLightType(LightType type) { type_ = type; }
const Vector3& Light::GetPosition() const { return position_; }

void Light::SetPosition(const Vector3& position) {
  position_ = position;
  // The item's transform follows, so its visual is drawn where the light is;
  // OnTransformChanged then finds nothing new to announce.
  SetTransformPosition(position);
  positionChanged_.Emit(position_);
}

void Light::OnTransformChanged() {
  PickableSceneItemWithVisualMetaphor::OnTransformChanged();
  if (GetTransformPosition() == position_) return;
  position_ = GetTransformPosition();
  positionChanged_.Emit(position_);
}

const Vector3& Light::GetSpotlightDirection() const { return spotDirection_; }
void Light::SetSpotlightDirection(const Vector3& direction) { spotDirection_ = direction; }
const Vector4& Light::GetAmbient() const { return ambient_; }
void Light::SetAmbient(const Vector4& colour) { ambient_ = colour; }
const Vector4& Light::GetDiffuse() const { return diffuse_; }
void Light::SetDiffuse(const Vector4& colour) { diffuse_ = colour; }
const Vector4& Light::GetSpecular() const { return specular_; }
void Light::SetSpecular(const Vector4& colour) { specular_ = colour; }
const Vector3& Light::GetAttenuation() const { return attenuation_; }
void Light::SetAttenuation(const Vector3& attenuation) { attenuation_ = attenuation; }
float Light::GetSpotlightCutOffAngle() const { return cutOff_; }
void Light::SetSpotlightCutOffAngle(float degrees) { cutOff_ = degrees; }
float Light::GetSpotlightExponent() const { return exponent_; }
void Light::SetSpotlightExponent(float exponent) { exponent_ = exponent; }
bool Light::SeperateSpecularColour() const { return separateSpecular_; }
void Light::SeperateSpecularColour(bool separate) { separateSpecular_ = separate; }

void Light::OnSignalConnectedToSlot(const AbstractSignal& signal) {
  PickableSceneItemWithVisualMetaphor::OnSignalConnectedToSlot(signal);
}

void Light::RenderPickable(double time, IRenderer& renderer, bool pickPass) {
  PickableSceneItemWithVisualMetaphor::RenderPickable(time, renderer, pickPass);
}

bool Light::GetApplyMaterial() const { return false; }

void Light::Render(double time, IRenderer& renderer) {
  renderer.Render(*this, false);
  // Then the visual, through the pickable pass (no material: see GetApplyMaterial).
  PickableSceneItemWithVisualMetaphor::Render(time, renderer);
}

Light& Light::operator=(const Light& other) {
  if (this == &other) return *this;
  PickableSceneItemWithVisualMetaphor::operator=(static_cast<const PickableSceneItemWithVisualMetaphor&>(other));
  on_ = other.on_;
  type_ = other.type_;
  position_ = other.position_;
  spotDirection_ = other.spotDirection_;
  ambient_ = other.ambient_;
  diffuse_ = other.diffuse_;
  specular_ = other.specular_;
  attenuation_ = other.attenuation_;
  cutOff_ = other.cutOff_;
  exponent_ = other.exponent_;
  separateSpecular_ = other.separateSpecular_;
  return *this;
}

SceneItem& Light::operator=(const SceneItem& other) {
  if (auto* light = dynamic_cast<const Light*>(&other)) return *this = *light;
  return PickableSceneItemWithVisualMetaphor::operator=(other);
}

// After the pickable record: on, type, position, spotlight direction,
// ambient, diffuse, specular, attenuation, cut-off, exponent, separate
// specular. The renderer's light index is not saved: it hands out a new one.
void Light::Serialize(Archive& archive) {
  PickableSceneItemWithVisualMetaphor::Serialize(archive);
  archive.Transfer(on_);
  record::TransferEnum(archive, type_, 3, "light type", *this);
  archive.Transfer(position_);
  archive.Transfer(spotDirection_);
  record::TransferVector4(archive, ambient_);
  record::TransferVector4(archive, diffuse_);
  record::TransferVector4(archive, specular_);
  archive.Transfer(attenuation_);
  archive.Transfer(cutOff_);
  archive.Transfer(exponent_);
  archive.Transfer(separateSpecular_);
}

void Light::ExtendPropertyMap() {
  PickableSceneItemWithVisualMetaphor::ExtendPropertyMap();
  if (!properties_) return;
  using V3 = TypedProperty<const Vector3&>;
  using RGBA = TypedProperty<const Vector4&, AbstractProperty::RGBA>;
  using GetSeparate = bool (Light::*)() const;
  using SetSeparate = void (Light::*)(bool);
  properties_->push_back(
      new TypedProperty<bool>("On", Delegate0<bool>(this, &Light::GetOn), Delegate1<bool>(this, &Light::SetOn)));
  properties_->push_back(new EnumProperty<LightType>("LightType", Delegate0<LightType>(this, &Light::GetLightType),
                                                     Delegate1<LightType>(this, &Light::SetLightType)));
  properties_->push_back(new V3("Position", Delegate0<const Vector3&>(this, &Light::GetPosition),
                                Delegate1<const Vector3&>(this, &Light::SetPosition)));
  properties_->push_back(new V3("SpotlightDirection", Delegate0<const Vector3&>(this, &Light::GetSpotlightDirection),
                                Delegate1<const Vector3&>(this, &Light::SetSpotlightDirection)));
  properties_->push_back(new RGBA("Ambient", Delegate0<const Vector4&>(this, &Light::GetAmbient),
                                  Delegate1<const Vector4&>(this, &Light::SetAmbient)));
  properties_->push_back(new RGBA("Diffuse", Delegate0<const Vector4&>(this, &Light::GetDiffuse),
                                  Delegate1<const Vector4&>(this, &Light::SetDiffuse)));
  properties_->push_back(new RGBA("Specular", Delegate0<const Vector4&>(this, &Light::GetSpecular),
                                  Delegate1<const Vector4&>(this, &Light::SetSpecular)));
  properties_->push_back(new V3("Attenuation", Delegate0<const Vector3&>(this, &Light::GetAttenuation),
                                Delegate1<const Vector3&>(this, &Light::SetAttenuation)));
  properties_->push_back(new TypedProperty<float>("SpotlightCutOffAngle",
                                                  Delegate0<float>(this, &Light::GetSpotlightCutOffAngle),
                                                  Delegate1<float>(this, &Light::SetSpotlightCutOffAngle)));
  properties_->push_back(new TypedProperty<float>("SpotlightExponent",
                                                  Delegate0<float>(this, &Light::GetSpotlightExponent),
                                                  Delegate1<float>(this, &Light::SetSpotlightExponent)));
  properties_->push_back(new TypedProperty<bool>(
      "SeperateSpecularColour", Delegate0<bool>(this, static_cast<GetSeparate>(&Light::SeperateSpecularColour)),
      Delegate1<bool>(this, static_cast<SetSeparate>(&Light::SeperateSpecularColour))));
}

void Light::ExtendSignalMap() {
  PickableSceneItemWithVisualMetaphor::ExtendSignalMap();
  if (signals_) signals_->push_back(&positionChanged_);
}

void Light::ExtendSlotMap() {
  PickableSceneItemWithVisualMetaphor::ExtendSlotMap();
  if (!slots_) return;
  slots_->push_back(new VoidSlotForSceneItem(this, "ToggleOnOff", Delegate0<>(this, &Light::ToggleOnOff)));
  slots_->push_back(new TypedSceneItemSlot<const Vector3&>(
      this, "Position", Delegate1<const Vector3&>(this, &Light::SetPosition), false));
}

Light* CastSceneItemToLight(SceneItem* item) { return dynamic_cast<Light*>(item); }

}  // namespace morvex
