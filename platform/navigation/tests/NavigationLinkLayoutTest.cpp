// The link layout a maps module relies on: loaded before the library, its
// strong map definition is the one found first; and the hook that the
// library's own definition calls ends in the module's map as well.
#include <ext_Pathfinding/NavigationMapHooks.h>

#include <dlfcn.h>

#include "support/NavigationTestKit.h"

extern "C" bool StrongNavMeshMapsLoaded();

namespace {

using namespace navkit;

class NavigationLinkLayoutTest : public NavigationTest {};

std::vector<std::string> PropertyNames(SceneItem& item) {
  std::vector<std::string> names;
  for (AbstractProperty* p : item.GetProperties()) names.push_back(p->GetName());
  return names;
}

TEST_F(NavigationLinkLayoutTest, TheModulesMapsServeItemsMadeByTheLibrary) {
  ASSERT_TRUE(StrongNavMeshMapsLoaded());
  ASSERT_NE(NavigationMapHooks::Installed().navMeshProperties, nullptr);
  RCPtr<NavMesh> nav(Create<NavMesh>(NavMeshClsid));
  ASSERT_FALSE(PropertyNames(*nav).empty());
  EXPECT_EQ(PropertyNames(*nav).back(), "CellSize");

  // The definition found first is the module's.
  Dl_info where{};
  ASSERT_NE(dladdr(dlsym(RTLD_DEFAULT, "_ZN6morvex7NavMesh17ExtendPropertyMapEv"), &where), 0);
  EXPECT_NE(std::string(where.dli_fname).find("libnavigation_strongmaps.so"), std::string::npos) << where.dli_fname;

  // Even without the hook the vtable, made in the library, reaches the module's definition.
  const NavigationMaps installed = NavigationMapHooks::Installed();
  NavigationMapHooks::Uninstall();
  RCPtr<NavMesh> unhooked(Create<NavMesh>(NavMeshClsid));
  EXPECT_EQ(PropertyNames(*unhooked).back(), "CellSize");
  NavigationMapHooks::Install(installed);

  // The hook, which the library's own definition calls, ends in the module's map too.
  RCPtr<NavMesh> other(Create<NavMesh>(NavMeshClsid));
  const size_t before = other->properties_->size();
  NavigationMapHooks::Installed().navMeshProperties(*other);
  ASSERT_EQ(other->properties_->size(), before + before);  // a second whole map, the module's
  EXPECT_EQ(other->properties_->back()->GetName(), "CellSize");
}

}  // namespace
