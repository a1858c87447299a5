// A pickable item that owns a mesh built from its own parameters. Setters only
// mark the mesh for rebuilding; the mesh is rebuilt before it is next used,
// wherever the drawing starts.
#pragma once

#include <morvex/AbstractMeshSceneItem.h>
#include <morvex/PickableSceneItem.h>

namespace morvex {

class PrefabricatedMesh : public PickableSceneItem, public AbstractMeshSceneItem {
 public:
  // The mark is set: the first use builds the mesh.
  explicit PrefabricatedMesh(AbstractSceneItemFactory&);
  // The pickable part; sets the mark.
  PrefabricatedMesh& operator=(const PrefabricatedMesh&);
  // Releases the mesh.
  ~PrefabricatedMesh() override;

  // The mesh's bounded object, after any pending rebuild; null without a mesh.
  BoundedObject* GetBoundedObject() override;
  void RenderPickable(double time, IRenderer&, bool pickPass) override;
  void RenderPickPass(double time, IRenderer&) override;
  void RenderEnqueue(double time, IRenderer&) override;
  void SetMaterial(Material*) override;
  Material* GetMaterial() const override;
  void SetIsStockObject(bool) override;
  SceneItem& operator=(const SceneItem&) override;
  // Adds nothing to the pickable record; loading sets the mark.
  void Serialize(Archive&) override;
  void OnSceneItemsLoaded(SceneSerialiser&) override;
  void ExtendPropertyMap() override;
  // Adds the "Rebuild" slot, which sets the mark.
  void ExtendSlotMap() override;

  // Gives the item the mesh for its current parameters; the base builds none.
  virtual void BuildMesh();
  virtual Mesh* GetMesh();
  Mesh* GetMesh() const override;

  void Rebuild();

 protected:
  // Mark set: clear it, then BuildMesh (which may set it again).
  void UpdateMesh();
  void SetMeshNeedsRebuilding(bool = true);
  bool GetMeshNeedsRebuilding() const;
  // Replaces mesh_, taking a reference on the new one and dropping the old.
  void SetMeshReference(Mesh*);
  // For items that own an unshared mesh: the item's mesh, made on first use
  // and emptied on later ones, so settings made on the mesh object survive
  // rebuilds.
  Mesh& ResetOwnMesh();
  // Compiles the own mesh; the renderer that draws it makes its buffers.
  void CompileOwnMesh();

  Mesh* mesh_ = nullptr;

 private:
  bool meshNeedsRebuilding_ = true;
};

}  // namespace morvex
