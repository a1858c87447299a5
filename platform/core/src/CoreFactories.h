// The factories of the core's own item classes, which the SDK always lists.
#pragma once

namespace morvex {

class SceneItemFactoryManager;

void RegisterCoreFactories(SceneItemFactoryManager& manager);

}  // namespace morvex
