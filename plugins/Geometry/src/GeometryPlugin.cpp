#include "GeometryPlugin.h"

#include <Geometry/Cylinder.h>
#include <Geometry/Disk.h>
#include <Geometry/Sphere.h>
#include <Geometry/Torus.h>

namespace morvex {

namespace {

const char* const kGroupName = "Geometry";
const uint8_t kFlags = AbstractSceneItemFactory::IsPickableSceneItem;

}  // namespace

GeometryPlugin::GeometryPlugin() = default;

GeometryPlugin::~GeometryPlugin() = default;

std::string GeometryPlugin::GetPluginId() { return "6bc48e9c-a10d-48f3-b682-bdada00af2ab"; }

void GeometryPlugin::Initialise() {
  factories_.Add(*new SceneItemFactory<Geometry::Sphere>(
      SceneItemType::Extension, "{832c4567-b5b9-458d-8cd2-459e9d19b508}", "Sphere2", kGroupName, kFlags));
  factories_.Add(*new SceneItemFactory<Geometry::Cylinder>(
      SceneItemType::Extension, "{FF5C8E87-74B9-4E1E-8628-5CDC1AFB1D23}", "Cylinder2", kGroupName, kFlags));
  factories_.Add(*new SceneItemFactory<Geometry::Torus>(
      SceneItemType::Extension, "{9DE338EE-AEA6-4869-B9BA-E2C4951CEF19}", "Torus", kGroupName, kFlags));
  factories_.Add(*new SceneItemFactory<Geometry::Disk>(
      SceneItemType::Extension, "{46293804-5F6C-4302-B992-25060950EFBD}", "Disk", kGroupName, kFlags));
}

void GeometryPlugin::RegisterSystems() {}

}  // namespace morvex

MORVEX_PLUGIN_ENTRY(morvex::GeometryPlugin)
