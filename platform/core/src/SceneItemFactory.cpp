#include <morvex/SceneItemFactory.h>

namespace morvex {

AbstractSceneItemFactory::~AbstractSceneItemFactory() = default;

}  // namespace morvex
