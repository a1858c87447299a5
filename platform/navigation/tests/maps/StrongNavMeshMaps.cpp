// Stands in for the module that defines the navigation maps: its own strong
// definition of one map function, bound to itself, and the hook that sends
// the library's definition there too.
#include <ext_Pathfinding/NavMesh.h>
#include <ext_Pathfinding/NavigationMapHooks.h>
#include <morvex/Property.h>

namespace morvex {

void NavMesh::ExtendPropertyMap() {
  PickableSceneItem::ExtendPropertyMap();
  properties_->push_back(
      new TypedProperty<float>("CellSize", {this, &NavMesh::GetCellSize}, {this, &NavMesh::SetCellSize}));
}

}  // namespace morvex

namespace {

struct Installer {
  Installer() {
    morvex::NavigationMaps maps;
    maps.navMeshProperties = [](morvex::NavMesh& mesh) { mesh.NavMesh::ExtendPropertyMap(); };
    morvex::NavigationMapHooks::Install(maps);
  }
  ~Installer() { morvex::NavigationMapHooks::Uninstall(); }
} installer;

}  // namespace

extern "C" __attribute__((visibility("default"))) bool StrongNavMeshMapsLoaded() { return true; }
