#include <morvex/MeshManager.h>

#include <morvex/Mesh.h>

#include <algorithm>

namespace morvex {

MeshManager& MeshManager::GetInstance() {
  static MeshManager instance;
  return instance;
}

MeshManager::MeshManager() = default;

MeshManager::~MeshManager() { ResetForTests(); }

void MeshManager::Add(Mesh* mesh) {
  if (!mesh) return;
  if (std::find(meshes_.begin(), meshes_.end(), mesh) != meshes_.end()) return;
  mesh->AddRef();
  const std::string& name = mesh->GetName();
  if (!name.empty()) {
    for (Mesh*& entry : meshes_) {
      if (entry->GetName() != name) continue;
      // Swap first, release after: the old mesh's destruction must not see a half-updated list.
      Mesh* old = entry;
      entry = mesh;
      old->Release();
      return;
    }
  }
  meshes_.push_back(mesh);
}

void MeshManager::Remove(const Mesh& mesh) {
  const auto it = std::find(meshes_.begin(), meshes_.end(), &mesh);
  if (it == meshes_.end()) return;
  Mesh* removed = *it;
  meshes_.erase(it);
  removed->Release();
}

void MeshManager::Remove(const std::string& name) {
  if (Mesh* mesh = MeshWithName(name)) Remove(*mesh);
}

Mesh* MeshManager::MeshWithName(const std::string& name) {
  if (name.empty()) return nullptr;
  for (Mesh* mesh : meshes_)
    if (mesh->GetName() == name) return mesh;
  return nullptr;
}

Mesh* MeshManager::MeshAtIndex(int index) {
  return index >= 0 && index < static_cast<int>(meshes_.size()) ? meshes_[index] : nullptr;
}

int MeshManager::Size() const { return static_cast<int>(meshes_.size()); }

void MeshManager::ResetForTests() {
  std::vector<Mesh*> meshes;
  meshes.swap(meshes_);
  for (Mesh* mesh : meshes) mesh->Release();
}

}  // namespace morvex
