#include <morvex/MeshInstance.h>

#include <morvex/Archive.h>
#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>
#include <morvex/Property.h>

namespace morvex {

MeshInstance::MeshInstance(AbstractSceneItemFactory& factory) : PickableSceneItem(factory) {}

MeshInstance::~MeshInstance() { SetMesh(nullptr); }

MeshInstance& MeshInstance::operator=(const MeshInstance& other) {
  if (&other == this) return *this;
  PickableSceneItem::operator=(other);
  SetMesh(other.mesh_);
  return *this;
}

SceneItem& MeshInstance::operator=(const SceneItem& other) {
  if (&other == this) return *this;
  if (auto* instance = dynamic_cast<const MeshInstance*>(&other)) return MeshInstance::operator=(*instance);
  return PickableSceneItem::operator=(other);
}

void MeshInstance::SetMesh(Mesh* mesh) {
  if (mesh == mesh_) return;
  if (mesh) mesh->AddRef();
  Mesh* old = mesh_;
  mesh_ = mesh;
  if (old) old->Release();
}

Mesh* MeshInstance::GetMesh() const { return mesh_; }

void MeshInstance::SetMaterial(Material* material) { PickableSceneItem::SetMaterial(material); }

Material* MeshInstance::GetMaterial() const { return PickableSceneItem::GetMaterial(); }

void MeshInstance::RenderPickable(double, IRenderer& r, bool) {
  if (mesh_) mesh_->Render(r);
}

BoundedObject* MeshInstance::GetBoundedObject() { return mesh_ ? &mesh_->GetBoundedObject() : nullptr; }

void MeshInstance::Serialize(Archive& archive) {
  PickableSceneItem::Serialize(archive);
  if (archive.IsLoading()) {
    std::string name;
    archive.ReadString(name);
    savedMeshName_ = name;
    // A mesh registered before the load is taken at once; one that the scene
    // registers while loading is found afterwards.
    if (!name.empty()) SetMesh(MeshManager::GetInstance().MeshWithName(name));
  } else {
    archive.WriteString(mesh_ ? mesh_->GetName() : std::string());
  }
}

void MeshInstance::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  PickableSceneItem::OnSceneItemsLoaded(serialiser);
  if (!mesh_ && !savedMeshName_.empty()) SetMesh(MeshManager::GetInstance().MeshWithName(savedMeshName_));
  savedMeshName_.clear();
}

void MeshInstance::ExtendPropertyMap() {
  PickableSceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<Mesh*, AbstractProperty::MESH>(
      "Mesh", Delegate0<Mesh*>(this, &MeshInstance::GetMesh), Delegate1<Mesh*, void>(this, &MeshInstance::SetMesh)));
}

MeshInstance* CastSceneItemToMeshInstance(SceneItem* item) { return dynamic_cast<MeshInstance*>(item); }

}  // namespace morvex
