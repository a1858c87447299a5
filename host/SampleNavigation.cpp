#include "SampleNavigation.h"

#include "ModulePath.h"

#include <morvex/Exception.h>
#include <morvex/Face.h>
#include <morvex/HeightMap.h>
#include <morvex/Material.h>
#include <morvex/MaterialManager.h>
#include <morvex/Mesh.h>
#include <morvex/MeshInstance.h>
#include <morvex/PickableSceneItemWithVisualMetaphor.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/Transform.h>
#include <morvex/Vertex.h>

#include <dlfcn.h>

#include <iostream>

namespace morvexhost {

namespace {

const char* const TiledNavMeshCLSID = "{387E9D7B-8CBD-477F-875F-59F11A30D8FF}";
const char* const CrowdCLSID = "{D342F9BE-DE27-4FED-B994-B6B15B7125AC}";
const char* const AgentCLSID = "{A48A2F83-87F1-4E7C-B63B-F82E7242B78B}";

// The navigation items list their settings, and the Build slot, through the
// maps of the navigation script module: it is loaded (and kept) before the
// items are made, as a host that links it would have it.
bool LoadNavigationMaps() {
  const std::string path = ResolveModulePath("ext_PathfindingScript", DefaultModuleDirectory());
  if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) {
    std::cerr << "Sample scene: no walkers without the navigation maps: " << dlerror() << "\n";
    return false;
  }
  return true;
}

void Quad(morvex::Mesh& mesh, const morvex::Vector3& a, const morvex::Vector3& b, const morvex::Vector3& c,
          const morvex::Vector3& d) {
  const unsigned first = static_cast<unsigned>(mesh.GetVertexCount());
  for (const morvex::Vector3& p : {a, b, c, d}) {
    mesh.Attach(
        morvex::Vertex(morvex::VTX_XYZ, p, morvex::Vector3(0.0f), morvex::Vector3(1.0f), morvex::Vector3(0.0f)));
  }
  mesh.Attach(morvex::Face(first, first + 1, first + 2));
  mesh.Attach(morvex::Face(first + 2, first + 1, first + 3));
}

// A closed box with outward faces: the agents cannot climb it.
void AddBlock(morvex::Mesh& mesh, const morvex::Vector3& lo, const morvex::Vector3& hi) {
  Quad(mesh, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z});
  Quad(mesh, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z});
  Quad(mesh, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z});
  Quad(mesh, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z});
  Quad(mesh, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z});
  Quad(mesh, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z});
}

}  // namespace

void AddSampleWalkers(morvex::SDK& sdk, std::map<std::string, morvex::SceneItem*>& added) {
  using morvex::SceneItemType;
  auto camera = added.find("SampleCamera");
  auto terrainEntry = added.find("SampleTerrain");
  if (camera == added.end() || terrainEntry == added.end() ||
      sdk.GetFactoryManager().ItemWithCLSID(TiledNavMeshCLSID) == nullptr || !LoadNavigationMaps()) {
    return;
  }
  morvex::SceneItem* terrain = terrainEntry->second;
  auto* heights = dynamic_cast<morvex::HeightMap*>(terrain);
  auto* ground = dynamic_cast<morvex::PickableSceneItem*>(terrain);
  if (heights == nullptr || ground == nullptr) {
    return;
  }
  morvex::Mesh* terrainMesh = nullptr;
  try {
    terrain->InvokeVoidSlot("Load");
    terrainMesh = heights->GetMesh();
  } catch (const morvex::Exception& error) {
    std::cerr << "Sample scene: no walkers, the terrain did not load: " << error.GetMessage() << "\n";
  }
  if (terrainMesh == nullptr) {
    return;
  }
  morvex::Transform terrainPlace;
  terrain->GetPropertyValueByName("Transform", terrainPlace);

  // What the agents walk on, in the terrain's own space: its ground and a
  // plinth under the sample box (which floats above the ground), drawn in
  // the terrain's material so that only the plinth shows.
  const morvex::Vector3 boxMin(-1.0f, -1.0f, -1.0f), boxMax(1.0f, 1.0f, 1.0f);
  const morvex::Vector3 offset = terrainPlace.Position();
  morvex::RCPtr<morvex::Mesh> walked(new morvex::Mesh(*terrainMesh));
  AddBlock(*walked, {boxMin.x, -0.5f, boxMin.z}, {boxMax.x, boxMin.y - offset.y, boxMax.z});
  auto* visual =
      morvex::CastSceneItemToMeshInstance(sdk.CreateSceneItem(SceneItemType::MeshInstance, "SampleWalkedGround", ""));
  auto* navMesh = dynamic_cast<morvex::PickableSceneItemWithVisualMetaphor*>(
      sdk.CreateSceneItem(SceneItemType::Extension, "SampleNavMesh", TiledNavMeshCLSID));
  morvex::SceneItem* crowd = sdk.CreateSceneItem(SceneItemType::Extension, "SampleCrowd", CrowdCLSID);
  if (visual == nullptr || navMesh == nullptr || crowd == nullptr) {
    for (morvex::SceneItem* item :
         {static_cast<morvex::SceneItem*>(visual), static_cast<morvex::SceneItem*>(navMesh), crowd}) {
      if (item != nullptr) {
        item->Destroy();
      }
    }
    return;
  }
  visual->SetMesh(walked.get());
  visual->SetMaterial(ground->GetMaterial());
  camera->second->InsertChildAtIndex(*navMesh, -1);
  navMesh->SetPropertyValueByName("Transform", terrainPlace);
  navMesh->SetVisual(visual);
  navMesh->SetPropertyValueByName("CellSize", 0.2f);
  navMesh->SetPropertyValueByName("AgentRadius", 0.3f);
  try {
    navMesh->InvokeVoidSlot("Build");
  } catch (const morvex::Exception& error) {
    std::cerr << "Sample scene: the navigation mesh did not build: " << error.GetMessage() << "\n";
    return;
  }
  added["SampleNavMesh"] = navMesh;

  camera->second->InsertChildAtIndex(*crowd, -1);
  crowd->SetPropertyValueByName("NavMesh", static_cast<morvex::SceneItem*>(navMesh));
  crowd->SetPropertyValueByName("AgentMaxSpeed", 2.5f);
  added["SampleCrowd"] = crowd;
  // Stock materials 3, 5 and 6 are red, blue and yellow.
  struct Walker {
    const char* name;
    float z;
    int material;
  };
  const Walker walkers[] = {{"SampleWalker1", 1.8f, 3}, {"SampleWalker2", 0.8f, 5}, {"SampleWalker3", -0.2f, 6}};
  for (const Walker& w : walkers) {
    auto* agent =
        dynamic_cast<morvex::PickableSceneItem*>(sdk.CreateSceneItem(SceneItemType::Extension, w.name, AgentCLSID));
    if (agent == nullptr) {
      continue;
    }
    // Beside the box on the camera's left.
    agent->SetTransformPosition({boxMin.x - 2.2f, offset.y + 0.5f, w.z});
    agent->SetPropertyValueByName("Radius", 0.35f);
    agent->SetPropertyValueByName("MaxSpeed", 2.5f);
    morvex::SceneItem* material = morvex::MaterialManager::GetInstance().GetStockMaterial(w.material);
    agent->SetPropertyValueByName("Material", material);
    // The crowd property joins the crowd, which holds the agent from then on.
    agent->SetPropertyValueByName("Crowd", crowd);
    added[w.name] = agent;
  }
  // Behind the box as the camera sees it, in the navigation mesh's space.
  crowd->SetPropertyValueByName("TargetPoint", morvex::Vector3(boxMax.x + 1.0f, 0.5f, boxMin.z - 2.5f));
}

}  // namespace morvexhost
