// A pickable item that stands for a scene kept in another file (a scene path
// and the name of the item in it to use); it draws nothing of its own.
#pragma once

#include <morvex/PickableSceneItem.h>

#include <string>

namespace morvex {

class PrefabricatedScene : public PickableSceneItem {
 public:
  explicit PrefabricatedScene(AbstractSceneItemFactory&);
  PrefabricatedScene& operator=(const PrefabricatedScene&);
  ~PrefabricatedScene() override;

  virtual void SetScene(const std::string&);
  virtual const std::string& GetScene() const;
  virtual void SetSceneRoot(const std::string&);
  virtual const std::string& GetSceneRoot() const;

  SceneItem& operator=(const SceneItem&) override;
  // "Scene" (a file path) and "SceneRoot".
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;
  // The pickable record, then the scene path and the root's name.
  void Serialize(Archive&) override;

 private:
  std::string scene_;
  std::string sceneRoot_;
};

}  // namespace morvex
