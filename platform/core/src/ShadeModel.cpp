#include <morvex/ShadeModel.h>

#include <morvex/Archive.h>
#include <morvex/IRenderer.h>
#include <morvex/Property.h>

namespace morvex {

ShadeModel::ShadeModel(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
ShadeModel::~ShadeModel() = default;

int ShadeModel::GetModel() const { return model_; }
void ShadeModel::SetModel(int value) { model_ = value; }

void ShadeModel::Render(double, IRenderer& renderer) { renderer.SetShadeModel(*this); }

SceneItem& ShadeModel::operator=(const SceneItem& other) {
  if (this == &other) return *this;
  SceneItem::operator=(other);
  if (auto* typed = dynamic_cast<const ShadeModel*>(&other)) {
    model_ = typed->model_;
  }
  return *this;
}

// After the item record: model (int32).
void ShadeModel::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  int32_t model = model_;
  archive.Transfer(model);
  model_ = model;
}

void ShadeModel::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<int>("Model", Delegate0<int>(this, &ShadeModel::GetModel),
                                                Delegate1<int>(this, &ShadeModel::SetModel)));
}

}  // namespace morvex
