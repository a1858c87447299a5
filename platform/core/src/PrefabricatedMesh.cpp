#include <morvex/PrefabricatedMesh.h>

#include <morvex/Archive.h>
#include <morvex/Mesh.h>
#include <morvex/Slot.h>

#include <exception>
#include <iostream>

namespace morvex {

PrefabricatedMesh::PrefabricatedMesh(AbstractSceneItemFactory& factory) : PickableSceneItem(factory) {}

PrefabricatedMesh::~PrefabricatedMesh() { SetMeshReference(nullptr); }

PrefabricatedMesh& PrefabricatedMesh::operator=(const PrefabricatedMesh& other) {
  if (&other == this) return *this;
  PickableSceneItem::operator=(other);
  SetMeshNeedsRebuilding();
  return *this;
}

SceneItem& PrefabricatedMesh::operator=(const SceneItem& other) {
  if (&other == this) return *this;
  if (auto* prefabricated = dynamic_cast<const PrefabricatedMesh*>(&other))
    return PrefabricatedMesh::operator=(*prefabricated);
  return PickableSceneItem::operator=(other);
}

BoundedObject* PrefabricatedMesh::GetBoundedObject() {
  UpdateMesh();
  return mesh_ ? &mesh_->GetBoundedObject() : nullptr;
}

void PrefabricatedMesh::RenderPickable(double, IRenderer& r, bool) {
  UpdateMesh();
  if (mesh_) mesh_->Render(r);
}

void PrefabricatedMesh::RenderPickPass(double time, IRenderer& r) {
  UpdateMesh();
  PickableSceneItem::RenderPickPass(time, r);
}

void PrefabricatedMesh::RenderEnqueue(double time, IRenderer& r) {
  UpdateMesh();
  PickableSceneItem::RenderEnqueue(time, r);
}

void PrefabricatedMesh::SetMaterial(Material* material) { PickableSceneItem::SetMaterial(material); }

Material* PrefabricatedMesh::GetMaterial() const { return PickableSceneItem::GetMaterial(); }

void PrefabricatedMesh::SetIsStockObject(bool stock) { PickableSceneItem::SetIsStockObject(stock); }

void PrefabricatedMesh::Serialize(Archive& archive) {
  PickableSceneItem::Serialize(archive);
  if (archive.IsLoading()) SetMeshNeedsRebuilding();
}

void PrefabricatedMesh::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  PickableSceneItem::OnSceneItemsLoaded(serialiser);
  SetMeshNeedsRebuilding();
}

void PrefabricatedMesh::ExtendPropertyMap() { PickableSceneItem::ExtendPropertyMap(); }

void PrefabricatedMesh::ExtendSlotMap() {
  PickableSceneItem::ExtendSlotMap();
  if (!slots_) return;
  slots_->push_back(
      new VoidSlotForSceneItem(this, "Rebuild", VoidSlotForSceneItem::SlotDelegate(this, &PrefabricatedMesh::Rebuild)));
}

void PrefabricatedMesh::BuildMesh() {}

Mesh* PrefabricatedMesh::GetMesh() {
  UpdateMesh();
  return mesh_;
}

Mesh* PrefabricatedMesh::GetMesh() const {
  const_cast<PrefabricatedMesh*>(this)->UpdateMesh();
  return mesh_;
}

void PrefabricatedMesh::Rebuild() { SetMeshNeedsRebuilding(); }

// A build that fails (parameters over the mesh budget, say) cannot throw
// through the frame: it is reported once, the item draws nothing, and the
// next parameter change tries again.
void PrefabricatedMesh::UpdateMesh() {
  if (!meshNeedsRebuilding_) return;
  meshNeedsRebuilding_ = false;
  try {
    BuildMesh();
  } catch (const std::exception& e) {
    SetMeshReference(nullptr);
    std::cerr << GetTypeName() << " " << GetId() << " \"" << GetInstanceName() << "\": " << e.what()
              << "; it draws nothing\n";
  }
}

void PrefabricatedMesh::SetMeshNeedsRebuilding(bool rebuild) { meshNeedsRebuilding_ = rebuild; }

bool PrefabricatedMesh::GetMeshNeedsRebuilding() const { return meshNeedsRebuilding_; }

void PrefabricatedMesh::SetMeshReference(Mesh* mesh) {
  if (mesh == mesh_) return;
  if (mesh) mesh->AddRef();
  Mesh* old = mesh_;
  mesh_ = mesh;
  if (old) old->Release();
}

Mesh& PrefabricatedMesh::ResetOwnMesh() {
  if (!mesh_)
    SetMeshReference(new Mesh());
  else
    mesh_->Clear();
  return *mesh_;
}

void PrefabricatedMesh::CompileOwnMesh() {
  if (mesh_) mesh_->Compile(true, false);
}

}  // namespace morvex
