// Draws one mesh a number of times; this stand-in keeps the batch size and
// the index of the copy being drawn.
#pragma once

#include <morvex/SceneItem.h>

namespace morvex {

class MeshBatch : public SceneItem {
 public:
  explicit MeshBatch(AbstractSceneItemFactory&);
  ~MeshBatch() override;

  void SetSize(int size);
  int GetSize() const;
  void SetIndex(int index);
  int GetIndex() const;

 private:
  int size_ = 0;
  int index_ = 0;
};

MeshBatch* CastSceneItemToMeshBatch(SceneItem*);  // another class: null

}  // namespace morvex
