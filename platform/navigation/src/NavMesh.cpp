#include <ext_Pathfinding/NavMesh.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IRenderer.h>
#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>

#include <recastnavigation/DetourNavMesh.h>

#include "MeshGeometry.h"
#include "RecastBuild.h"
#include "SettingsRecord.h"

namespace morvex {

namespace {

const char* const kSourceFile = "platform/navigation/NavMesh";

}  // namespace

using namespace navigation;

struct NavMesh::Built {
  dtNavMesh* handle = nullptr;
  RCPtr<Mesh> polygons, detail;  // made on first draw
  ~Built() { dtFreeNavMesh(handle); }
};

NavMesh::NavMesh(AbstractSceneItemFactory& factory) : PickableSceneItem(factory) {}

NavMesh::~NavMesh() {
  if (mesh_) mesh_->Release();
}

void NavMesh::SetMesh(Mesh* mesh) {
  if (mesh == mesh_) return;
  if (mesh) mesh->AddRef();
  if (mesh_) mesh_->Release();
  mesh_ = mesh;
}
Mesh* NavMesh::GetMesh() const { return mesh_; }

void NavMesh::SetCellSize(float v) { settings_.cellSize = v; }
float NavMesh::GetCellSize() const { return settings_.cellSize; }
void NavMesh::SetCellHeight(float v) { settings_.cellHeight = v; }
float NavMesh::GetCellHeight() const { return settings_.cellHeight; }
void NavMesh::SetAgentHeight(float v) { settings_.agentHeight = v; }
float NavMesh::GetAgentHeight() const { return settings_.agentHeight; }
void NavMesh::SetAgentRadius(float v) { settings_.agentRadius = v; }
float NavMesh::GetAgentRadius() const { return settings_.agentRadius; }
void NavMesh::SetAgentMaxClimb(float v) { settings_.agentMaxClimb = v; }
float NavMesh::GetAgentMaxClimb() const { return settings_.agentMaxClimb; }
void NavMesh::SetAgentMaxSlope(float v) { settings_.agentMaxSlope = v; }
float NavMesh::GetAgentMaxSlope() const { return settings_.agentMaxSlope; }
void NavMesh::SetRegionMinSize(float v) { settings_.regionMinSize = v; }
float NavMesh::GetRegionMinSize() const { return settings_.regionMinSize; }
void NavMesh::SetRegionMergeSize(float v) { settings_.regionMergeSize = v; }
float NavMesh::GetRegionMergeSize() const { return settings_.regionMergeSize; }
void NavMesh::SetPartitionType(PartitionType v) { settings_.partitionType = v; }
NavMesh::PartitionType NavMesh::GetPartitionType() const { return static_cast<PartitionType>(settings_.partitionType); }
void NavMesh::SetMaxEdgeLength(float v) { settings_.maxEdgeLength = v; }
float NavMesh::GetMaxEdgeLength() const { return settings_.maxEdgeLength; }
void NavMesh::SetMaxEdgeError(float v) { settings_.maxEdgeError = v; }
float NavMesh::GetMaxEdgeError() const { return settings_.maxEdgeError; }
void NavMesh::SetVerticesPerPolygon(int v) { settings_.verticesPerPolygon = v; }
int NavMesh::GetVerticesPerPolygon() const { return settings_.verticesPerPolygon; }
void NavMesh::SetSampleDistance(float v) { settings_.sampleDistance = v; }
float NavMesh::GetSampleDistance() const { return settings_.sampleDistance; }
void NavMesh::SetSampleError(float v) { settings_.sampleError = v; }
float NavMesh::GetSampleError() const { return settings_.sampleError; }
void NavMesh::SetDrawMode(DrawMode v) { drawMode_ = v; }
NavMesh::DrawMode NavMesh::GetDrawMode() const { return drawMode_; }

void NavMesh::Build() {
  const std::string who = Describe("NavMesh", GetInstanceName());
  CheckSettings(settings_, who);
  if (!mesh_) MORVEX_THROW(who + ": Mesh is not set");
  const Geometry geometry = GeometryOf(*mesh_, who, "Mesh");
  TileArea area;
  for (int k = 0; k < 3; ++k) area.bmin[k] = geometry.bmin[k], area.bmax[k] = geometry.bmax[k];
  int width = 0, height = 0;
  GridSize(settings_, area.bmin, area.bmax, who, width, height);
  TileData data = BuildTile(settings_, geometry, nullptr, area, {}, {}, who);
  if (data.Empty()) MORVEX_THROW(who + ": Recast found nothing walkable in the Mesh");

  auto built = std::make_unique<Built>();
  built->handle = dtAllocNavMesh();
  if (!built->handle || dtStatusFailed(built->handle->init(data.Data(), data.Size(), DT_TILE_FREE_DATA)))
    MORVEX_THROW(who + ": Detour could not take the built tile");
  data.Release();
  built_ = std::move(built);
}

dtNavMesh* NavMesh::GetHandle() const { return built_ ? built_->handle : nullptr; }

BoundedObject* NavMesh::GetBoundedObject() { return mesh_ ? &mesh_->GetBoundedObject() : nullptr; }

void NavMesh::RenderPickable(double, IRenderer& renderer, bool) {
  if (drawMode_ == DrawMode_InputMesh) {
    if (mesh_) renderer.Render(*mesh_);
    return;
  }
  if (!built_ || (drawMode_ != DrawMode_NavMesh && drawMode_ != DrawMode_NavMeshDetail)) return;
  const bool detail = drawMode_ == DrawMode_NavMeshDetail;
  RCPtr<Mesh>& drawn = detail ? built_->detail : built_->polygons;
  if (!drawn) {
    drawn = MakeMesh(*built_->handle, detail);
    drawn->Compile(true, false);
  }
  renderer.Render(*drawn);
}

void NavMesh::Serialize(Archive& archive) {
  PickableSceneItem::Serialize(archive);
  TransferSettings(archive, settings_);
  int32_t mode = drawMode_;
  archive.Transfer(mode);
  std::string meshName = mesh_ ? mesh_->GetName() : std::string();
  archive.Transfer(meshName);
  bool built = built_ != nullptr;
  archive.Transfer(built);
  if (archive.IsLoading()) {
    drawMode_ = static_cast<DrawMode>(mode);
    savedMeshName_ = meshName;
    rebuildWhenLoaded_ = built;
    built_.reset();
  }
}

void NavMesh::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  PickableSceneItem::OnSceneItemsLoaded(serialiser);
  if (!savedMeshName_.empty()) SetMesh(MeshManager::GetInstance().MeshWithName(savedMeshName_));
}

bool NavMesh::OnSceneLoaded(SceneSerialiser& serialiser) {
  const bool result = PickableSceneItem::OnSceneLoaded(serialiser);
  // Without its mesh the item stays unbuilt, as it would be after SetMesh(null).
  if (rebuildWhenLoaded_ && mesh_) Build();
  rebuildWhenLoaded_ = false;
  return result;
}

NavMesh* CastSceneItemToNavMesh(SceneItem* item) { return dynamic_cast<NavMesh*>(item); }

}  // namespace morvex
