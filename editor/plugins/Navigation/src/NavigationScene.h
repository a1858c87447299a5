// What the navigation tools share: the crowds and tiled meshes of a scene,
// the option lists that name them, and the mouse ray's hit on a tiled mesh.
#pragma once

#include <morvex/SceneItem.h>
#include <morvex/Types.h>

#include <QComboBox>
#include <QVariant>

#include <algorithm>
#include <string>
#include <vector>

namespace morvex {
class Camera;
class IRenderer;
class TiledNavMesh;
}  // namespace morvex

namespace navigationtools {

inline constexpr const char* kCrowdClsid = "{D342F9BE-DE27-4FED-B994-B6B15B7125AC}";
inline constexpr const char* kTiledNavMeshClsid = "{387E9D7B-8CBD-477F-875F-59F11A30D8FF}";

template <class T>
std::vector<T*> FindInScene(morvex::SceneItem* scene, const char* clsid) {
  std::vector<T*> found;
  if (!scene) return found;
  morvex::SceneItems items;
  scene->Find(morvex::SceneItemType::Extension, clsid, items);
  for (morvex::SceneItem* item : items)
    if (auto* typed = dynamic_cast<T*>(item)) found.push_back(typed);
  return found;
}

// Refills the list with the items' names, each entry holding its item.
template <class T>
void Fill(QComboBox& combo, const std::vector<T*>& items) {
  combo.clear();
  for (T* item : items)
    combo.addItem(QString::fromStdString(item->GetInstanceName()), QVariant::fromValue(static_cast<void*>(item)));
  if (!items.empty()) combo.setCurrentIndex(0);
}

// The item the list has chosen, while the scene still holds it (an entry
// outlives the item it names until the list is refilled); else the scene's
// first such item; else null.
template <class T>
T* Chosen(const QComboBox* combo, morvex::SceneItem* scene, const char* clsid) {
  const std::vector<T*> found = FindInScene<T>(scene, clsid);
  if (combo && combo->count() > 0) {
    auto* entry = static_cast<T*>(combo->currentData().value<void*>());
    if (std::find(found.begin(), found.end(), entry) != found.end()) return entry;
  }
  return found.empty() ? nullptr : found.front();
}

// The mouse ray, unprojected under the camera's view, against the mesh of a
// tiled navigation mesh; the hit is in the mesh's local space.
bool LocalHit(morvex::TiledNavMesh& mesh, morvex::Camera& camera, morvex::IRenderer& renderer, int x, int y,
              morvex::Vector3& hit);

}  // namespace navigationtools
