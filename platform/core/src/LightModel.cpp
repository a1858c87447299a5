#include <morvex/LightModel.h>

#include <morvex/Archive.h>
#include <morvex/IRenderer.h>
#include <morvex/Property.h>

#include "RecordFields.h"

namespace morvex {

LightModel::LightModel(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
LightModel::~LightModel() = default;

int LightModel::GetModel() const { return model_; }
void LightModel::SetModel(int model) { model_ = model; }
const Vector4& LightModel::GetRGBAIntensity() const { return intensity_; }
void LightModel::SetRGBAIntensity(const Vector4& intensity) { intensity_ = intensity; }
int LightModel::GetColorControl() const { return colorControl_; }
void LightModel::SetColorControl(int control) { colorControl_ = control; }
float LightModel::GetSpecularReflectionAngle() const { return specularAngle_; }
void LightModel::SetSpecularReflectionAngle(float angle) { specularAngle_ = angle; }

void LightModel::Render(double, IRenderer& renderer) { renderer.Render(*this); }

SceneItem& LightModel::operator=(const SceneItem& other) {
  if (this == &other) return *this;
  SceneItem::operator=(other);
  if (auto* model = dynamic_cast<const LightModel*>(&other)) {
    model_ = model->model_;
    intensity_ = model->intensity_;
    colorControl_ = model->colorControl_;
    specularAngle_ = model->specularAngle_;
  }
  return *this;
}

// After the item record: model, intensity, colour control, specular angle.
void LightModel::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  int32_t model = model_, control = colorControl_;
  archive.Transfer(model);
  record::TransferVector4(archive, intensity_);
  archive.Transfer(control);
  archive.Transfer(specularAngle_);
  model_ = model;
  colorControl_ = control;
}

void LightModel::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<int>("Model", Delegate0<int>(this, &LightModel::GetModel),
                                                Delegate1<int>(this, &LightModel::SetModel)));
  properties_->push_back(new TypedProperty<const Vector4&, AbstractProperty::RGBA>(
      "Intensity", Delegate0<const Vector4&>(this, &LightModel::GetRGBAIntensity),
      Delegate1<const Vector4&>(this, &LightModel::SetRGBAIntensity)));
  properties_->push_back(new TypedProperty<int>("ColorControl", Delegate0<int>(this, &LightModel::GetColorControl),
                                                Delegate1<int>(this, &LightModel::SetColorControl)));
  properties_->push_back(new TypedProperty<float>("SpecularReflectionAngle",
                                                  Delegate0<float>(this, &LightModel::GetSpecularReflectionAngle),
                                                  Delegate1<float>(this, &LightModel::SetSpecularReflectionAngle)));
}

}  // namespace morvex
