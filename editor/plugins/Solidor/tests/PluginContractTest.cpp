// Solidor's row of the editor plug-in contract: its three one-shot tools, no
// item dialogs.
#include "EditorPluginContract.h"

MORVEX_EDITOR_PLUGIN_CONTRACT(Solidor, {"Solidor",
                                        "423cdac2-47a5-4f0d-b78c-04bd49e8f635",
                                        {
                                            {"Union", "Solidor", ":/union.png", false},
                                            {"Difference", "Solidor", ":/difference.png", false},
                                            {"Intersection", "Solidor", ":/intersection.png", false},
                                        },
                                        {}})
