#include <morvex/MeshBatch.h>

namespace morvex {

MeshBatch::MeshBatch(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
MeshBatch::~MeshBatch() = default;

void MeshBatch::SetSize(int size) { size_ = size; }
int MeshBatch::GetSize() const { return size_; }
void MeshBatch::SetIndex(int index) { index_ = index; }
int MeshBatch::GetIndex() const { return index_; }

MeshBatch* CastSceneItemToMeshBatch(SceneItem* item) { return dynamic_cast<MeshBatch*>(item); }

}  // namespace morvex
