#include <morvex/CellShader.h>

#include <morvex/Archive.h>
#include <morvex/Property.h>

namespace morvex {

CellShader::CellShader(AbstractSceneItemFactory& factory) : BranchSceneItem(factory) {}
CellShader::~CellShader() = default;

void CellShader::SetLightPosition(const Vector3& position) {
  lightPosition_ = position;
  SetHasChanged(true);
}

const Vector3& CellShader::GetLightPosition() const { return lightPosition_; }

void CellShader::ExtendPropertyMap() {
  BranchSceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(
      new TypedProperty<const Vector3&>("LightPosition", Delegate0<const Vector3&>(this, &CellShader::GetLightPosition),
                                        Delegate1<const Vector3&>(this, &CellShader::SetLightPosition)));
}

void CellShader::Serialize(Archive& archive) {
  BranchSceneItem::Serialize(archive);
  Vector3 position = lightPosition_;
  archive.Transfer(position);
  if (archive.IsLoading()) SetLightPosition(position);
}

SceneItem& CellShader::operator=(const SceneItem& other) {
  if (this == &other) return *this;
  BranchSceneItem::operator=(other);
  if (auto* cell = dynamic_cast<const CellShader*>(&other)) SetLightPosition(cell->lightPosition_);
  return *this;
}

}  // namespace morvex
