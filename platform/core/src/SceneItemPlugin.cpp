#include <morvex/SceneItemPlugin.h>

namespace morvex {

SceneItemPlugin::~SceneItemPlugin() = default;
int SceneItemPlugin::GetSceneItemConverterCount() const { return 0; }
SceneItemConverter* SceneItemPlugin::GetSceneItemConverter(int) { return nullptr; }

}  // namespace morvex
