// Draws one mesh a number of times under its own transform; this stand-in
// keeps the batch size and the index of the copy being drawn.
#pragma once

#include <morvex/SceneItem.h>
#include <morvex/Transform.h>

namespace morvex {

class Mesh;

class MeshBatch : public SceneItem {
 public:
  explicit MeshBatch(AbstractSceneItemFactory&);
  ~MeshBatch() override;

  void SetSize(int size);
  int GetSize() const;
  void SetIndex(int index);
  int GetIndex() const;
  // Holds a reference; null clears.
  void SetMesh(Mesh*);
  Mesh* GetMesh() const;
  void SetTransform(const Transform&);
  const Transform& GetTransform() const;
  // Under the transform, draws the mesh `size` times, `index` counting them.
  void Render(double time, IRenderer&) override;
  void ExtendPropertyMap() override;  // "Mesh", "Size", "Transform"

 private:
  int size_ = 0;
  int index_ = 0;
  Mesh* mesh_ = nullptr;
  Transform transform_;
};

MeshBatch* CastSceneItemToMeshBatch(SceneItem*);  // another class: null

}  // namespace morvex
