// A program that loads every plug-in, builds a scene with a simulation and
// returns from main without SDK::Destroy: the SDK then tears the scene down
// during static destruction, which must not touch any static object that is
// already gone (the sanitizer build reports it if it does).
#include <cstdlib>
#include <iostream>
#include <string>

#include "ModuleDirectory.h"

#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/Group.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>

int main() {
  using namespace morvex;
  SDK::Settings settings;
  for (const char* name : {"Geometry", "ext_Landscape", "ext_Dynamics", "ext_MeshBoolean"}) {
    settings.pluginModules.push_back(testing::ModulePath(name));
  }
  SDK& sdk = SDK::GetInstance();
  sdk.Initialise(settings);
  SceneItem* root = sdk.CreateSceneItem(SceneItemType::Group);
  SceneItem* simulation = sdk.CreateSceneItem("0ECED566-5412-4E07-B726-B546ED09C660");
  if (root == nullptr || simulation == nullptr) {
    std::cerr << "the group or the dynamics plug-in's simulation could not be made\n";
    return 1;
  }
  static_cast<Group*>(root)->InsertChildAtIndex(*simulation, -1);
  // An item of every plug-in that is there, and a box falling as a rigid
  // body, so their teardown runs at exit too.
  for (const char* type : {"Sphere2", "Torus", "Terrain", "RigidBodyPlane"}) {
    SceneItemFactoryManager& factories = sdk.GetFactoryManager();
    for (int i = 0; i < factories.Count(); ++i) {
      AbstractSceneItemFactory* factory = factories.ItemAtIndex(i);
      if (factory->GetTypeName() != type) continue;
      if (SceneItem* item = sdk.CreateSceneItem(factory->GetType(), type, factory->GetCLSID())) {
        simulation->InsertChildAtIndex(*item, -1);
        if (item->GetParent() == nullptr) root->InsertChildAtIndex(*item, -1);
      }
    }
  }
  SceneItem* box = sdk.CreateSceneItem(SceneItemType::BoxSceneItem);
  root->InsertChildAtIndex(*box, -1);
  if (AbstractComponentFactory* bodies =
          ComponentFactoryManager::GetInstance().ItemWithCLSID("07AD84D3-50FE-4ED5-BE98-1DE3A9A29867")) {
    bodies->Create(*box);
  }
  sdk.SetScene(root);
  sdk.Update(*root, 0.0);
  sdk.Update(*root, 20.0);
  return 0;
}
