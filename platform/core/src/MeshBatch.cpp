#include <morvex/MeshBatch.h>

#include <morvex/IRenderer.h>
#include <morvex/Mesh.h>
#include <morvex/Property.h>

namespace morvex {

MeshBatch::MeshBatch(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
MeshBatch::~MeshBatch() { SetMesh(nullptr); }

void MeshBatch::SetSize(int size) { size_ = size; }
int MeshBatch::GetSize() const { return size_; }
void MeshBatch::SetIndex(int index) { index_ = index; }
int MeshBatch::GetIndex() const { return index_; }

void MeshBatch::SetMesh(Mesh* mesh) {
  if (mesh == mesh_) return;
  if (mesh) mesh->AddRef();
  Mesh* old = mesh_;
  mesh_ = mesh;
  if (old) old->Release();
}
Mesh* MeshBatch::GetMesh() const { return mesh_; }
void MeshBatch::SetTransform(const Transform& transform) { transform_ = transform; }
const Transform& MeshBatch::GetTransform() const { return transform_; }

void MeshBatch::Render(double, IRenderer& renderer) {
  if (!mesh_) return;
  renderer.PushMatrix();
  renderer.MultiplyMatrix(Transform::ToMatrix4(transform_));
  for (index_ = 0; index_ < size_; ++index_) mesh_->Render(renderer);
  renderer.PopMatrix();
}

void MeshBatch::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<Mesh*, AbstractProperty::MESH>(
      "Mesh", Delegate0<Mesh*>(this, &MeshBatch::GetMesh), Delegate1<Mesh*, void>(this, &MeshBatch::SetMesh)));
  properties_->push_back(new TypedProperty<int>("Size", Delegate0<int>(this, &MeshBatch::GetSize),
                                                Delegate1<int, void>(this, &MeshBatch::SetSize)));
  properties_->push_back(new TypedProperty<const Transform&, AbstractProperty::TRANSFORM>(
      "Transform", Delegate0<const Transform&>(this, &MeshBatch::GetTransform),
      Delegate1<const Transform&, void>(this, &MeshBatch::SetTransform)));
}

MeshBatch* CastSceneItemToMeshBatch(SceneItem* item) { return dynamic_cast<MeshBatch*>(item); }

}  // namespace morvex
