// ext_MeshBoolean's row of the plug-in contract: a plug-in with no factories.
#include "PluginContract.h"

MORVEX_PLUGIN_CONTRACT(MeshBoolean, {"ext_MeshBoolean", "22ea2371-bff7-41ea-8bbd-e7fc984a347c", {}})
