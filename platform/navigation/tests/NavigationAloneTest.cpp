// The library loaded by itself, as the core's plug-in manager loads it with
// nothing else: every symbol resolves at once, its plug-in lists the four
// factories, and the items' maps are their base classes' maps only.
#include "ModuleDirectory.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <morvex/ModuleHandle.h>
#include <morvex/PickableSceneItemWithVisualMetaphor.h>
#include <morvex/PrefabricatedScene.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

namespace {

using namespace morvex;

std::string LibraryPath() { return morvex::testing::ModulePath("libext_Pathfinding"); }

class Pickable : public PickableSceneItem {
 public:
  using PickableSceneItem::PickableSceneItem;
};
class WithVisual : public PickableSceneItemWithVisualMetaphor {
 public:
  using PickableSceneItemWithVisualMetaphor::PickableSceneItemWithVisualMetaphor;
};

struct Maps {
  std::vector<std::string> properties, signals, slots;
  bool operator==(const Maps& o) const {
    return properties == o.properties && signals == o.signals && slots == o.slots;
  }
};

Maps MapsOf(SceneItem& item) {
  Maps maps;
  for (AbstractProperty* p : item.GetProperties()) maps.properties.push_back(p->GetName());
  for (AbstractSignal* s : item.GetSignals()) maps.signals.push_back(s->GetName());
  for (AbstractSlot* s : item.GetSlots()) maps.slots.push_back(s->GetName());
  return maps;
}

template <class T>
Maps MapsOfA() {
  SceneItemFactory<T> factory(SceneItemType::Extension, "", "", "", 0);
  T item(factory);
  return MapsOf(item);
}

TEST(NavigationAloneTest, TheLibraryLoadsAloneAndItsItemsHaveOnlyTheBaseMaps) {
  ModuleHandle library(LibraryPath());
  ASSERT_TRUE(library.IsOpen()) << library.Error();
  auto entry = library.Entry<GetPluginFunction>("GetPlugin");
  ASSERT_NE(entry, nullptr);
  SceneItemPlugin* plugin = entry();
  EXPECT_EQ(plugin->GetPluginId(), "d4d21f4d-1dbc-4d5d-b381-867d0b4415c2");
  SDK& sdk = SDK::GetInstance();
  sdk.ResetForTests();
  sdk.GetSceneItemPluginManager()->Add(*plugin);

  struct Row {
    const char* clsid;
    const char* typeName;
    uint8_t flags;
    Maps base;
  };
  const Row rows[] = {
      {"{DBE0A09E-AE84-41DF-879E-A5EED93947D9}", "NavMesh", 2, MapsOfA<Pickable>()},
      {"{387E9D7B-8CBD-477F-875F-59F11A30D8FF}", "TiledNavMesh", 2, MapsOfA<WithVisual>()},
      {"{D342F9BE-DE27-4FED-B994-B6B15B7125AC}", "NavMeshCrowd", 0, Maps()},
      {"{A48A2F83-87F1-4E7C-B63B-F82E7242B78B}", "NavMeshAgent", 2, MapsOfA<PrefabricatedScene>()},
  };
  ASSERT_EQ(plugin->GetSceneItemFactoryCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.typeName);
    AbstractSceneItemFactory* factory = plugin->GetSceneItemFactory(i);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory, plugin->GetSceneItemFactory(row.clsid));
    EXPECT_EQ(factory->GetCLSID(), row.clsid);
    EXPECT_EQ(factory->GetTypeName(), row.typeName);
    EXPECT_EQ(factory->GetGroupName(), "Navigation");
    EXPECT_EQ(factory->GetType(), SceneItemType::Extension);
    EXPECT_EQ(factory->GetFlags(), row.flags);
    SceneItem* item = sdk.CreateSceneItem(SceneItemType::Extension, "", row.clsid);
    ASSERT_NE(item, nullptr);
    item->AddRef();
    EXPECT_TRUE(MapsOf(*item) == row.base);
    item->Release();
  }
  sdk.ResetForTests();
}

}  // namespace
