// A pickable item that draws a mesh made elsewhere (typically one shared
// through the MeshManager).
#pragma once

#include <morvex/AbstractMeshSceneItem.h>
#include <morvex/PickableSceneItem.h>

#include <string>

namespace morvex {

class MeshInstance : public PickableSceneItem, public AbstractMeshSceneItem {
 public:
  explicit MeshInstance(AbstractSceneItemFactory&);
  MeshInstance& operator=(const MeshInstance&);
  ~MeshInstance() override;

  // Holds a reference; null clears.
  virtual void SetMesh(Mesh*);
  Mesh* GetMesh() const override;

  void SetMaterial(Material*) override;
  Material* GetMaterial() const override;
  void RenderPickable(double time, IRenderer&, bool pickPass) override;
  // The mesh's bounded object; null without a mesh.
  BoundedObject* GetBoundedObject() override;
  SceneItem& operator=(const SceneItem&) override;
  // The pickable record, then the mesh's name ("" for none).
  void Serialize(Archive&) override;
  // Finds the saved mesh name in the MeshManager.
  void OnSceneItemsLoaded(SceneSerialiser&) override;
  void ExtendPropertyMap() override;

 private:
  Mesh* mesh_ = nullptr;
  std::string savedMeshName_;
};

MeshInstance* CastSceneItemToMeshInstance(SceneItem*);

}  // namespace morvex
