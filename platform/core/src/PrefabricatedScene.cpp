#include <morvex/PrefabricatedScene.h>

#include <morvex/Archive.h>
#include <morvex/Property.h>

namespace morvex {

PrefabricatedScene::PrefabricatedScene(AbstractSceneItemFactory& factory) : PickableSceneItem(factory) {}

PrefabricatedScene::~PrefabricatedScene() = default;

PrefabricatedScene& PrefabricatedScene::operator=(const PrefabricatedScene& other) {
  if (&other == this) return *this;
  PickableSceneItem::operator=(other);
  SetScene(other.scene_);
  SetSceneRoot(other.sceneRoot_);
  return *this;
}

SceneItem& PrefabricatedScene::operator=(const SceneItem& other) {
  if (auto* scene = dynamic_cast<const PrefabricatedScene*>(&other)) return PrefabricatedScene::operator=(*scene);
  return PickableSceneItem::operator=(other);
}

void PrefabricatedScene::SetScene(const std::string& scene) { scene_ = scene; }
const std::string& PrefabricatedScene::GetScene() const { return scene_; }
void PrefabricatedScene::SetSceneRoot(const std::string& root) { sceneRoot_ = root; }
const std::string& PrefabricatedScene::GetSceneRoot() const { return sceneRoot_; }

void PrefabricatedScene::ExtendPropertyMap() {
  PickableSceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(
      new FilePathProperty("Scene", FilePathProperty::GetterDelegate(this, &PrefabricatedScene::GetScene),
                           FilePathProperty::SetterDelegate(this, &PrefabricatedScene::SetScene), ""));
  properties_->push_back(new TypedProperty<const std::string&, AbstractProperty::STRING>(
      "SceneRoot", Delegate0<const std::string&>(this, &PrefabricatedScene::GetSceneRoot),
      Delegate1<const std::string&, void>(this, &PrefabricatedScene::SetSceneRoot)));
}

void PrefabricatedScene::ExtendSignalMap() { PickableSceneItem::ExtendSignalMap(); }

void PrefabricatedScene::ExtendSlotMap() { PickableSceneItem::ExtendSlotMap(); }

void PrefabricatedScene::Serialize(Archive& archive) {
  PickableSceneItem::Serialize(archive);
  archive.Transfer(scene_);
  archive.Transfer(sceneRoot_);
}

}  // namespace morvex
