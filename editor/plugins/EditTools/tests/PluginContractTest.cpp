// ext_EditTools' row of the editor plug-in contract: its four checkable tools, no
// item dialogs of its own.
#include "EditorPluginContract.h"

MORVEX_EDITOR_PLUGIN_CONTRACT(EditTools, {"ext_EditTools",
                                          "8adf5386-cfb8-473a-a2d3-e2af42a31265",
                                          {
                                              {"Pick", "Edit", ":/pick.png", true},
                                              {"Move", "Edit", ":/move.png", true},
                                              {"Rotate", "Edit", ":/rotate.png", true},
                                              {"Add", "Edit", ":/add.png", true},
                                          },
                                          {}})
