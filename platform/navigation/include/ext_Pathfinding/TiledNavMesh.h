// A navigation mesh in tiles, built from its visual's mesh (an item with a
// mesh, or a terrain's height map) in the item's local space. Obstacles and
// off-mesh connections change only the tiles they touch.
#pragma once

#include <ext_Pathfinding/PathfindingExport.h>

#include <ext_Pathfinding/NavMeshObstacle.h>
#include <ext_Pathfinding/NavMeshSettings.h>
#include <morvex/AbstractMeshSceneItem.h>
#include <morvex/PickableSceneItemWithVisualMetaphor.h>

#include <memory>
#include <vector>

class dtNavMesh;
struct rcChunkyTriMesh;

namespace morvex {

class NavMeshCrowd;
namespace navigation {
struct OffMeshLink;
}

class MORVEX_PATHFINDING_API TiledNavMesh : public PickableSceneItemWithVisualMetaphor, public AbstractMeshSceneItem {
 public:
  // A fixed type: scripts pass any number; a build refuses an unknown one.
  enum PartitionType : int { Watershed = 0, Monotone = 1, Layers = 2 };
  // Defined out of line by the module that provides the maps; the library
  // never takes its address.
  static const int MAX_OFFMESH_CONNECTIONS = 256;

  explicit TiledNavMesh(AbstractSceneItemFactory&);
  ~TiledNavMesh() override;

  // Drops the built mesh, the obstacles and the off-mesh connections.
  virtual void Reset();
  // A polygon mesh of the built tiles (made on first use), else the visual's
  // mesh, else null.
  Mesh* GetMesh() const override;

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
  void SetShowNavMesh(bool);
  bool GetShowNavMesh() const;

  // Builds every tile. Errors as for NavMesh::Build; the item keeps what it had.
  void Build();
  dtNavMesh* GetHandle() const;               // null before a build
  rcChunkyTriMesh* GetChunkyTriMesh() const;  // the index of the last built triangles; null before
  // A copy is kept under the obstacle's address: adding the same address
  // again moves it, removing takes it out. The tiles it touches are rebuilt.
  void AddObstacle(NavMeshObstacle&);
  void RemoveObstacle(NavMeshObstacle&);
  void AddOffMeshConnection(const Vector3& start, const Vector3& end);  // bidirectional
  // Baked into the tile holding start. Beyond MAX_OFFMESH_CONNECTIONS: ignored.
  void AddOffMeshConnection(const Vector3& start, const Vector3& end, bool bidirectional);
  // The connection whose start is nearest, within max(AgentRadius, 0.5).
  void RemoveOffMeshConnection(const Vector3& start);
  // The connection with an end within max(AgentRadius, 0.5) of point, nearest
  // first: point gets its start, other its end, bidirectional its direction.
  // None: false, and the arguments stay as they were.
  bool GetOffMeshConnection(Vector3& point, Vector3& other, bool& bidirectional);

  int GetCurrentVersion() const override;  // 1
  BoundedObject* GetBoundedObject() override;
  // The visual, and the built polygons when ShowNavMesh is set.
  void RenderPickable(double time, IRenderer&, bool pickPass) override;
  // The visual's record (without the visual), the visual's id, the settings,
  // ShowNavMesh, obstacles, connections and whether it was built; a built
  // item is built again once the scene is loaded.
  void Serialize(Archive&) override;
  void OnSceneItemsLoaded(SceneSerialiser&) override;
  bool OnSceneLoaded(SceneSerialiser&) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;

 private:
  friend class NavMeshCrowd;
  struct State;
  struct Obstacle;
  struct Connection {
    Vector3 start, end;
    bool bidirectional;
  };
  void ChangeTilesAround(const std::vector<Vector3>& points, float reach);
  std::vector<navigation::OffMeshLink> LinksStartingIn(int tx, int ty) const;
  float ObstacleReach(const NavMeshObstacle&) const;
  std::vector<const NavMeshObstacle*> ObstacleList() const;
  int FindConnection(const Vector3& point, bool startOnly) const;
  void Changed();
  // Bumped whenever the Detour mesh or one of its tiles changes, so crowds
  // know to re-attach.
  unsigned GetGeneration() const { return generation_; }

  NavMeshSettings settings_;
  bool showNavMesh_ = false;
  std::unique_ptr<State> state_;
  std::vector<std::unique_ptr<Obstacle>> obstacles_;
  std::vector<Connection> connections_;
  unsigned generation_ = 0;
  int savedVisualId_ = 0;
  bool rebuildWhenLoaded_ = false;
};

MORVEX_PATHFINDING_API TiledNavMesh* CastSceneItemToTiledNavMesh(SceneItem*);

}  // namespace morvex
