#include <morvex/SceneItemFactoryManager.h>

#include <algorithm>

namespace morvex {

SceneItemFactoryManager::SceneItemFactoryManager(Ownership ownership) : ownership_(ownership) {}

SceneItemFactoryManager::~SceneItemFactoryManager() {
  if (ownership_ != Owning) return;
  for (AbstractSceneItemFactory* factory : factories_) delete factory;
}

void SceneItemFactoryManager::Add(AbstractSceneItemFactory& factory) {
  if (std::find(factories_.begin(), factories_.end(), &factory) != factories_.end()) return;
  factories_.push_back(&factory);
}

bool SceneItemFactoryManager::Remove(AbstractSceneItemFactory& factory) {
  auto it = std::find(factories_.begin(), factories_.end(), &factory);
  if (it == factories_.end()) return false;
  factories_.erase(it);
  return true;
}

int SceneItemFactoryManager::Count() const { return static_cast<int>(factories_.size()); }

AbstractSceneItemFactory* SceneItemFactoryManager::ItemAtIndex(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return factories_[static_cast<size_t>(index)];
}

AbstractSceneItemFactory* SceneItemFactoryManager::ItemWithType(SceneItemType type) const {
  for (AbstractSceneItemFactory* factory : factories_) {
    if (factory->GetType() == type) return factory;
  }
  return nullptr;
}

AbstractSceneItemFactory* SceneItemFactoryManager::ItemWithCLSID(const std::string& clsid) const {
  for (AbstractSceneItemFactory* factory : factories_) {
    if (factory->GetCLSID() == clsid) return factory;
  }
  return nullptr;
}

AbstractSceneItemFactory* SceneItemFactoryManager::operator[](const std::string& clsid) const {
  return ItemWithCLSID(clsid);
}

AbstractSceneItemFactory* SceneItemFactoryManager::operator[](int index) const { return ItemAtIndex(index); }

}  // namespace morvex
