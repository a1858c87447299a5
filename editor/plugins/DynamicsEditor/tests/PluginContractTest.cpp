// DynamicsEditor's row of the editor plug-in contract: no tools, the
// collision monitor dialog of the rigid-body simulation.
#include "EditorPluginContract.h"

MORVEX_EDITOR_PLUGIN_CONTRACT(DynamicsEditor, {"DynamicsEditor",
                                               "181f87b3-bc08-4cc8-b93b-d5677a14cf21",
                                               {},
                                               {"0ECED566-5412-4E07-B726-B546ED09C660"}})
