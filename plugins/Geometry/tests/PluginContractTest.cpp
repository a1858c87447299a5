// Geometry's row of the plug-in contract: the four primitives, pickable.
#include "PluginContract.h"

#include <morvex/SceneItemFactory.h>

MORVEX_PLUGIN_CONTRACT(Geometry, {"Geometry",
                                  "6bc48e9c-a10d-48f3-b682-bdada00af2ab",
                                  {
                                      {SceneItemType::Extension, "{832c4567-b5b9-458d-8cd2-459e9d19b508}", "Sphere2",
                                       "Geometry", AbstractSceneItemFactory::IsPickableSceneItem},
                                      {SceneItemType::Extension, "{FF5C8E87-74B9-4E1E-8628-5CDC1AFB1D23}", "Cylinder2",
                                       "Geometry", AbstractSceneItemFactory::IsPickableSceneItem},
                                      {SceneItemType::Extension, "{9DE338EE-AEA6-4869-B9BA-E2C4951CEF19}", "Torus",
                                       "Geometry", AbstractSceneItemFactory::IsPickableSceneItem},
                                      {SceneItemType::Extension, "{46293804-5F6C-4302-B992-25060950EFBD}", "Disk",
                                       "Geometry", AbstractSceneItemFactory::IsPickableSceneItem},
                                  }})
