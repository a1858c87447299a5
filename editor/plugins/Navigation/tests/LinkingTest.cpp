// The plug-in's link layout: the navigation maps module comes before the
// navigation library in its needed list, the plug-in opens on its own with
// every symbol bound at once, and with it loaded a crowd lists the maps'
// properties, not only its base's.
#include <morvex/ModuleHandle.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemPluginManager.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string LibDir() { return std::getenv("MORVEX_LIB_DIR"); }

std::vector<std::string> Needed(const std::string& path) {
  std::vector<std::string> needed;
  FILE* out = popen(("readelf -d '" + path + "'").c_str(), "r");
  if (!out) return needed;
  char line[512];
  while (std::fgets(line, sizeof line, out)) {
    const std::string text(line);
    const auto open = text.find("(NEEDED)");
    const auto start = text.find('[');
    const auto end = text.find(']');
    if (open != std::string::npos && start != std::string::npos && end > start)
      needed.push_back(text.substr(start + 1, end - start - 1));
  }
  pclose(out);
  return needed;
}

TEST(NavigationLinking, TheMapsModuleComesBeforeTheLibraryItCompletes) {
  const std::vector<std::string> needed = Needed(LibDir() + "/Navigation.so");
  const auto position = [&](const char* name) {
    return std::find(needed.begin(), needed.end(), name) - needed.begin();
  };
  ASSERT_LT(position("ext_PathfindingScript.so"), static_cast<long>(needed.size()));
  EXPECT_LT(position("ext_PathfindingScript.so"), position("libext_Pathfinding.so"));
  EXPECT_LT(position("libext_Pathfinding.so"), position("libmorvexeditorlib.so"));
  EXPECT_LT(position("libmorvexeditorlib.so"), position("libQt5Widgets.so.5"));
}

TEST(NavigationLinking, OpensAloneAndACrowdThenListsTheMapsProperties) {
  void* plugin = dlopen((LibDir() + "/Navigation.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(plugin, nullptr) << dlerror();
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  sdk.ResetForTests();
  ASSERT_TRUE(sdk.GetSceneItemPluginManager()->Load(LibDir() + "/libext_Pathfinding.so"));
  morvex::RCPtr<morvex::SceneItem> crowd(sdk.CreateSceneItem("{D342F9BE-DE27-4FED-B994-B6B15B7125AC}"));
  ASSERT_TRUE(crowd);
  EXPECT_NE(crowd->GetPropertyByName("AgentScene"), nullptr);
  EXPECT_NE(crowd->GetPropertyByName("Material"), nullptr);
  crowd = nullptr;
  sdk.ResetForTests();
  sdk.GetSceneItemPluginManager()->UnloadAll();
  dlclose(plugin);
}

}  // namespace
