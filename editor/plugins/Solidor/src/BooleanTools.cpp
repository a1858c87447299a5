#include "BooleanTools.h"

#include <MeshBoolean/MeshBoolean.h>

#include <morvex/AbstractMeshSceneItem.h>
#include <morvex/Mesh.h>
#include <morvex/PickableManager.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/PrefabricatedMesh.h>

#include <string>
#include <vector>

UnionTool::UnionTool() : BaseTool("Union", "Solidor", ":/union.png") {
  SetHelpText("Pick multiple items then hit ENTER to join them");
}

void UnionTool::OnMouseButtonUp(morvex::Mouse::ButtonEnum) {}
void UnionTool::OnKeyUp(morvex::Keyboard::Key) {}
bool UnionTool::IsCheckable() { return false; }
void UnionTool::Activate() { VantrelTool::Activate(); }
void UnionTool::Deactivate() { VantrelTool::Deactivate(); }

void UnionTool::OnKeyDown(morvex::Keyboard::Key key) {
  if (key != morvex::Keyboard::RETURN) return;
  const std::vector<morvex::PickableSceneItem*> picked = morvex::PickableManager::GetInstance().GetPickedItems();
  if (picked.size() < 2) return;
  std::vector<morvex::Mesh*> meshes;
  std::vector<morvex::Matrix4> matrices;
  std::vector<morvex::PickableSceneItem*> used;
  std::string name;
  for (morvex::PickableSceneItem* item : picked) {
    // Any item with a mesh of its own takes part; a terrain has none.
    auto* meshItem = dynamic_cast<morvex::AbstractMeshSceneItem*>(item);
    morvex::Mesh* mesh = meshItem ? meshItem->GetMesh() : nullptr;
    if (!mesh) continue;
    meshes.push_back(mesh);
    matrices.push_back(item->GetWorldMatrix());
    used.push_back(item);
    if (!name.empty()) name += "_union_";
    name += mesh->GetName();
  }
  if (meshes.empty()) return;
  // A union of one mesh changes nothing: the kept mesh itself is shown.
  if (meshes.size() < 2) {
    Show(*meshes.front(), used);
    return;
  }
  // Unnamed meshes (a core box's) still give the result a name to share it under.
  if (name.empty()) name = "union";
  Apply(name, used, [&](morvex::Mesh& out) { morvex::Union(meshes, matrices, out); });
}

PairTool::PairTool(const QString& name, const QString& icon, const QString& help, const char* separator)
    : BaseTool(name, "Solidor", icon), separator_(separator) {
  SetHelpText(help);
}

void PairTool::OnMouseButtonUp(morvex::Mouse::ButtonEnum) {}
void PairTool::OnKeyUp(morvex::Keyboard::Key) {}
bool PairTool::IsCheckable() { return false; }
void PairTool::Activate() { VantrelTool::Activate(); }
void PairTool::Deactivate() { VantrelTool::Deactivate(); }

void PairTool::OnKeyDown(morvex::Keyboard::Key key) {
  if (key != morvex::Keyboard::RETURN) return;
  const std::vector<morvex::PickableSceneItem*> picked = morvex::PickableManager::GetInstance().GetPickedItems();
  if (picked.size() != 2) return;
  auto* first = dynamic_cast<morvex::PrefabricatedMesh*>(picked[0]);
  auto* second = dynamic_cast<morvex::PrefabricatedMesh*>(picked[1]);
  if (!first || !second || !first->GetMesh() || !second->GetMesh()) return;
  const morvex::Mesh& a = *first->GetMesh();
  const morvex::Mesh& b = *second->GetMesh();
  const morvex::Matrix4 wa = picked[0]->GetWorldMatrix(), wb = picked[1]->GetWorldMatrix();
  Apply(a.GetName() + separator_ + b.GetName(), picked, [&](morvex::Mesh& out) { Compute(a, b, out, wa, wb); });
}

DifferenceTool::DifferenceTool()
    : PairTool("Difference", ":/difference.png", "Pick 2 items then hit ENTER to subtract them", "_difference_") {}

void DifferenceTool::Compute(const morvex::Mesh& a, const morvex::Mesh& b, morvex::Mesh& out, const morvex::Matrix4& wa,
                             const morvex::Matrix4& wb) {
  morvex::Difference(a, b, out, &wa, &wb);
}

IntersectionTool::IntersectionTool()
    : PairTool("Intersection", ":/intersection.png",
               "Pick 2 items then activate then hit ENTER to generate the intersection", "_intersection_") {}

void IntersectionTool::Compute(const morvex::Mesh& a, const morvex::Mesh& b, morvex::Mesh& out,
                               const morvex::Matrix4& wa, const morvex::Matrix4& wb) {
  morvex::Intersection(a, b, out, &wa, &wb);
}
