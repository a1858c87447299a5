#include <morvex/SceneItemConverter.h>

#include <algorithm>

namespace morvex {

SceneItemConverter::SceneItemConverter() = default;
SceneItemConverter::SceneItemConverter(const SceneItemConverter& other) : scene_(other.scene_) {}
SceneItemConverter::~SceneItemConverter() = default;
void SceneItemConverter::SetScene(const SceneItem& scene) { scene_ = &scene; }

void SceneItemConverterManager::Add(SceneItemConverter& converter) {
  if (std::find(converters_.begin(), converters_.end(), &converter) == converters_.end())
    converters_.push_back(&converter);
}

bool SceneItemConverterManager::Remove(SceneItemConverter& converter) {
  auto it = std::find(converters_.begin(), converters_.end(), &converter);
  if (it == converters_.end()) return false;
  converters_.erase(it);
  return true;
}

int SceneItemConverterManager::Count() const { return static_cast<int>(converters_.size()); }

SceneItemConverter* SceneItemConverterManager::ItemAtIndex(int index) const {
  return index >= 0 && index < Count() ? converters_[index] : nullptr;
}

void SceneItemConverterManager::Clear() { converters_.clear(); }

}  // namespace morvex
