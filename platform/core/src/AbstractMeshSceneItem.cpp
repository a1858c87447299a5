#include <morvex/AbstractMeshSceneItem.h>

namespace morvex {

AbstractMeshSceneItem::~AbstractMeshSceneItem() = default;

}  // namespace morvex
