// A navigation mesh built by Recast from one mesh, in the item's own space,
// as a single Detour tile.
#pragma once

#include <ext_Pathfinding/PathfindingExport.h>

#include <ext_Pathfinding/NavMeshSettings.h>
#include <morvex/PickableSceneItem.h>

#include <memory>
#include <string>

class dtNavMesh;

namespace morvex {

class MORVEX_PATHFINDING_API NavMesh : public PickableSceneItem {
 public:
  // Fixed underlying types: scripts pass any number, and every int is a value
  // of them (a build refuses an unknown partition; an unknown mode draws nothing).
  enum PartitionType : int { Watershed = 0, Monotone = 1, Layers = 2 };
  // The enumerators carry the prefix: the class's own name cannot be one.
  enum DrawMode : int { DrawMode_InputMesh = 0, DrawMode_NavMesh = 1, DrawMode_NavMeshDetail = 2, DrawMode_None = 3 };

  explicit NavMesh(AbstractSceneItemFactory&);
  ~NavMesh() override;

  // Holds a reference; null clears. The built mesh stays until the next Build.
  virtual void SetMesh(Mesh*);
  virtual Mesh* GetMesh() const;

  void SetCellSize(float);
  float GetCellSize() const;
  void SetCellHeight(float);
  float GetCellHeight() const;
  void SetAgentHeight(float);
  float GetAgentHeight() const;
  void SetAgentRadius(float);
  float GetAgentRadius() const;
  void SetAgentMaxClimb(float);
  float GetAgentMaxClimb() const;
  void SetAgentMaxSlope(float);
  float GetAgentMaxSlope() const;
  void SetRegionMinSize(float);
  float GetRegionMinSize() const;
  void SetRegionMergeSize(float);
  float GetRegionMergeSize() const;
  void SetPartitionType(PartitionType);
  PartitionType GetPartitionType() const;
  void SetMaxEdgeLength(float);
  float GetMaxEdgeLength() const;
  void SetMaxEdgeError(float);
  float GetMaxEdgeError() const;
  void SetVerticesPerPolygon(int);
  int GetVerticesPerPolygon() const;
  void SetSampleDistance(float);
  float GetSampleDistance() const;
  void SetSampleError(float);
  float GetSampleError() const;
  void SetDrawMode(DrawMode);
  DrawMode GetDrawMode() const;

  // Builds the Detour mesh from the mesh's triangles with the settings above.
  // Bad settings, no triangles or a Recast/Detour failure throw
  // morvex::Exception naming the item and the cause; the item then keeps what
  // it had before.
  void Build();
  // The built mesh; null before a successful build.
  dtNavMesh* GetHandle() const;

  // The input mesh's bounds; null without a mesh.
  BoundedObject* GetBoundedObject() override;
  // What DrawMode asks for: the input mesh, the polygons or the detail triangles.
  void RenderPickable(double time, IRenderer&, bool pickPass) override;
  // The pickable record, the settings, the draw mode, the mesh's name and
  // whether the item was built; a built item is built again once loaded.
  void Serialize(Archive&) override;
  void OnSceneItemsLoaded(SceneSerialiser&) override;
  bool OnSceneLoaded(SceneSerialiser&) override;
  // Defined by the module that provides the maps; the library's own
  // definitions do the base maps only (see NavigationMapHooks).
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;

 private:
  struct Built;
  NavMeshSettings settings_;
  DrawMode drawMode_ = DrawMode_NavMesh;
  Mesh* mesh_ = nullptr;
  std::unique_ptr<Built> built_;
  std::string savedMeshName_;
  bool rebuildWhenLoaded_ = false;
};

MORVEX_PATHFINDING_API NavMesh* CastSceneItemToNavMesh(SceneItem*);

}  // namespace morvex
