// The Navigation editor plug-in's row of the editor plug-in contract: its
// three checkable tools, no item dialogs.
#include "EditorPluginContract.h"

MORVEX_EDITOR_PLUGIN_CONTRACT(Navigation, {"Navigation",
                                           "d0623f41-a19d-46c8-b0b6-d63f07b9eb20",
                                           {
                                               {"Add Crowd Agent", "Navigation", ":/crowd.png", true},
                                               {"Move Crowd Agent(s)", "Navigation", ":/target.png", true},
                                               {"Off Mesh Connection", "Navigation", ":/connection.png", true},
                                           },
                                           {}})
