#include <ext_Pathfinding/TiledNavMesh.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/HeightMap.h>
#include <morvex/IRenderer.h>
#include <morvex/Mesh.h>
#include <morvex/SceneSerialiser.h>

#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "ChunkyTriMesh.h"
#include "MeshGeometry.h"
#include "RecastBuild.h"
#include "SettingsRecord.h"

namespace morvex {

namespace {

const char* const kSourceFile = "platform/navigation/TiledNavMesh";

}  // namespace

using namespace navigation;

namespace {

// Cells along a tile's side: small enough that an obstacle rebuilds little,
// large enough that a big terrain stays within the tile count below.
constexpr int TileCells = 64;
// Detour's 32-bit polygon references keep at least 10 bits for the salt,
// which leaves 22 for tile and polygon; 12 of them go to tiles at most.
constexpr int MaxTileBits = 12;
constexpr int RefBits = 22;
// The library's own copy of the limit: the class constant is defined elsewhere.
constexpr int MaxConnections = 256;

Mesh* VisualMesh(PickableSceneItem* visual) {
  if (!visual) return nullptr;
  if (auto* withMesh = dynamic_cast<AbstractMeshSceneItem*>(visual)) return withMesh->GetMesh();
  if (auto* heights = dynamic_cast<HeightMap*>(visual)) return heights->GetMesh();
  return nullptr;
}

// The tile holding coordinate v along an axis, as a double first: points far
// outside the grid give -1 or count rather than overflowing an int.
int TileIndex(double v, int count) {
  const double index = std::floor(v);
  if (!(index >= 0.0)) return -1;
  return index >= count ? count : static_cast<int>(index);
}

int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

struct TiledNavMesh::State {
  dtNavMesh* handle = nullptr;
  Geometry geometry;
  rcChunkyTriMesh chunky;
  float origin[3] = {0, 0, 0};
  float tileWorld = 0;
  int tilesX = 0, tilesY = 0, borderSize = 0, maxPolys = 0;
  RCPtr<Mesh> mesh;  // made on first use
  ~State() { dtFreeNavMesh(handle); }

  bool TileOf(const Vector3& p, int& tx, int& ty) const {
    tx = TileIndex((static_cast<double>(p.x) - origin[0]) / tileWorld, tilesX);
    ty = TileIndex((static_cast<double>(p.z) - origin[2]) / tileWorld, tilesY);
    return tx >= 0 && ty >= 0 && tx < tilesX && ty < tilesY;
  }
};

struct TiledNavMesh::Obstacle {
  const NavMeshObstacle* key;
  NavMeshObstacle copy;
};

TiledNavMesh::TiledNavMesh(AbstractSceneItemFactory& factory) : PickableSceneItemWithVisualMetaphor(factory) {}
TiledNavMesh::~TiledNavMesh() = default;

void TiledNavMesh::SetCellSize(float v) { settings_.cellSize = v; }
float TiledNavMesh::GetCellSize() const { return settings_.cellSize; }
void TiledNavMesh::SetCellHeight(float v) { settings_.cellHeight = v; }
float TiledNavMesh::GetCellHeight() const { return settings_.cellHeight; }
void TiledNavMesh::SetAgentHeight(float v) { settings_.agentHeight = v; }
float TiledNavMesh::GetAgentHeight() const { return settings_.agentHeight; }
void TiledNavMesh::SetAgentRadius(float v) { settings_.agentRadius = v; }
float TiledNavMesh::GetAgentRadius() const { return settings_.agentRadius; }
void TiledNavMesh::SetAgentMaxClimb(float v) { settings_.agentMaxClimb = v; }
float TiledNavMesh::GetAgentMaxClimb() const { return settings_.agentMaxClimb; }
void TiledNavMesh::SetAgentMaxSlope(float v) { settings_.agentMaxSlope = v; }
float TiledNavMesh::GetAgentMaxSlope() const { return settings_.agentMaxSlope; }
void TiledNavMesh::SetRegionMinSize(float v) { settings_.regionMinSize = v; }
float TiledNavMesh::GetRegionMinSize() const { return settings_.regionMinSize; }
void TiledNavMesh::SetRegionMergeSize(float v) { settings_.regionMergeSize = v; }
float TiledNavMesh::GetRegionMergeSize() const { return settings_.regionMergeSize; }
void TiledNavMesh::SetPartitionType(PartitionType v) { settings_.partitionType = v; }
TiledNavMesh::PartitionType TiledNavMesh::GetPartitionType() const {
  return static_cast<PartitionType>(settings_.partitionType);
}
void TiledNavMesh::SetMaxEdgeLength(float v) { settings_.maxEdgeLength = v; }
float TiledNavMesh::GetMaxEdgeLength() const { return settings_.maxEdgeLength; }
void TiledNavMesh::SetMaxEdgeError(float v) { settings_.maxEdgeError = v; }
float TiledNavMesh::GetMaxEdgeError() const { return settings_.maxEdgeError; }
void TiledNavMesh::SetVerticesPerPolygon(int v) { settings_.verticesPerPolygon = v; }
int TiledNavMesh::GetVerticesPerPolygon() const { return settings_.verticesPerPolygon; }
void TiledNavMesh::SetSampleDistance(float v) { settings_.sampleDistance = v; }
float TiledNavMesh::GetSampleDistance() const { return settings_.sampleDistance; }
void TiledNavMesh::SetSampleError(float v) { settings_.sampleError = v; }
float TiledNavMesh::GetSampleError() const { return settings_.sampleError; }
void TiledNavMesh::SetShowNavMesh(bool v) { showNavMesh_ = v; }
bool TiledNavMesh::GetShowNavMesh() const { return showNavMesh_; }

void TiledNavMesh::Reset() {
  state_.reset();
  obstacles_.clear();
  connections_.clear();
  Changed();
}

Mesh* TiledNavMesh::GetMesh() const {
  if (state_) {
    if (!state_->mesh) {
      state_->mesh = navigation::MakeMesh(*state_->handle, true);
      state_->mesh->Compile(true, false);
    }
    return state_->mesh.get();
  }
  return VisualMesh(GetVisual());
}

void TiledNavMesh::Changed() {
  ++generation_;
  if (state_) state_->mesh = nullptr;
}

std::vector<const NavMeshObstacle*> TiledNavMesh::ObstacleList() const {
  std::vector<const NavMeshObstacle*> list;
  for (const auto& o : obstacles_) list.push_back(&o->copy);
  return list;
}

namespace {

// One tile's triangles, obstacles and the connections starting in it.
TileData BuildTileAt(const NavMeshSettings& settings, int tx, int ty, const float* origin, float tileWorld,
                     int borderSize, const Geometry& geometry, const rcChunkyTriMesh& chunky,
                     const std::vector<const NavMeshObstacle*>& obstacles, const std::vector<OffMeshLink>& links,
                     const std::string& who) {
  TileArea area;
  area.bmin[0] = origin[0] + tx * tileWorld;
  area.bmin[1] = geometry.bmin[1];
  area.bmin[2] = origin[2] + ty * tileWorld;
  area.bmax[0] = area.bmin[0] + tileWorld;
  area.bmax[1] = geometry.bmax[1];
  area.bmax[2] = area.bmin[2] + tileWorld;
  area.tileX = tx;
  area.tileY = ty;
  area.borderSize = borderSize;
  const float pad = borderSize * settings.cellSize;
  const float qmin[2] = {area.bmin[0] - pad, area.bmin[2] - pad};
  const float qmax[2] = {area.bmax[0] + pad, area.bmax[2] + pad};
  std::vector<int> triangles;
  chunky.Query(qmin, qmax, triangles);
  if (triangles.empty()) return TileData();
  std::vector<const NavMeshObstacle*> near;
  for (const NavMeshObstacle* o : obstacles) {
    if (o->position.x + o->radius >= qmin[0] && o->position.x - o->radius <= qmax[0] &&
        o->position.z + o->radius >= qmin[1] && o->position.z - o->radius <= qmax[1])
      near.push_back(o);
  }
  return BuildTile(settings, geometry, &triangles, area, near, links, who);
}

void AddTileData(dtNavMesh& handle, int maxPolys, TileData data, int tx, int ty, const std::string& who) {
  const auto* header = reinterpret_cast<const dtMeshHeader*>(data.Data());
  const std::string tile = "tile " + std::to_string(tx) + ", " + std::to_string(ty);
  if (header->polyCount > maxPolys) {
    MORVEX_THROW(who + ": Detour could not take " + tile + ": " + std::to_string(header->polyCount) +
                 " polygons, more than " + std::to_string(maxPolys));
  }
  if (dtStatusFailed(handle.addTile(data.Data(), data.Size(), DT_TILE_FREE_DATA, 0, nullptr)))
    MORVEX_THROW(who + ": Detour could not take " + tile);
  data.Release();
}

}  // namespace

void TiledNavMesh::Build() {
  const std::string who = Describe("TiledNavMesh", GetInstanceName());
  CheckSettings(settings_, who);
  if (!GetVisual()) MORVEX_THROW(who + ": Visual is not set");
  Mesh* source = VisualMesh(GetVisual());
  if (!source) MORVEX_THROW(who + ": Visual has no mesh");

  auto state = std::make_unique<State>();
  state->geometry = GeometryOf(*source, who, "Visual's mesh");
  int width = 0, height = 0;
  GridSize(settings_, state->geometry.bmin, state->geometry.bmax, who, width, height);
  state->tilesX = std::max(1, (width + TileCells - 1) / TileCells);
  state->tilesY = std::max(1, (height + TileCells - 1) / TileCells);
  const int tileBits = BitsFor(state->tilesX * state->tilesY);
  if (tileBits > MaxTileBits) {
    MORVEX_THROW(who + ": CellSize " + FormatNumber(settings_.cellSize) + " gives " + std::to_string(state->tilesX) +
                 " x " + std::to_string(state->tilesY) + " tiles, more than the " + std::to_string(1 << MaxTileBits) +
                 " a tiled mesh can hold");
  }
  for (int k = 0; k < 3; ++k) state->origin[k] = state->geometry.bmin[k];
  state->tileWorld = TileCells * settings_.cellSize;
  state->borderSize = TileBorderSize(settings_);
  state->maxPolys = 1 << (RefBits - tileBits);
  state->chunky.Build(state->geometry.vertices, state->geometry.triangles);

  dtNavMeshParams params{};
  for (int k = 0; k < 3; ++k) params.orig[k] = state->origin[k];
  params.tileWidth = params.tileHeight = state->tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = state->maxPolys;
  state->handle = dtAllocNavMesh();
  if (!state->handle || dtStatusFailed(state->handle->init(&params)))
    MORVEX_THROW(who + ": Detour could not make a mesh of " + std::to_string(params.maxTiles) + " tiles");

  const std::vector<const NavMeshObstacle*> obstacles = ObstacleList();
  std::swap(state_, state);
  try {
    for (int ty = 0; ty < state_->tilesY; ++ty)
      for (int tx = 0; tx < state_->tilesX; ++tx) {
        TileData data = BuildTileAt(settings_, tx, ty, state_->origin, state_->tileWorld, state_->borderSize,
                                    state_->geometry, state_->chunky, obstacles, LinksStartingIn(tx, ty), who);
        if (data.Empty()) continue;
        AddTileData(*state_->handle, state_->maxPolys, std::move(data), tx, ty, who);
      }
  } catch (...) {
    std::swap(state_, state);
    throw;
  }
  Changed();
}

std::vector<OffMeshLink> TiledNavMesh::LinksStartingIn(int tx, int ty) const {
  std::vector<OffMeshLink> links;
  for (const Connection& c : connections_) {
    int cx, cy;
    if (state_->TileOf(c.start, cx, cy) && cx == tx && cy == ty)
      links.push_back({{c.start.x, c.start.y, c.start.z}, {c.end.x, c.end.y, c.end.z}, c.bidirectional});
  }
  return links;
}

void TiledNavMesh::ChangeTilesAround(const std::vector<Vector3>& points, float reach) {
  if (!state_) {
    Changed();
    return;
  }
  State& s = *state_;
  std::set<std::pair<int, int>> tiles;
  for (const Vector3& p : points) {
    const double x = static_cast<double>(p.x) - s.origin[0], z = static_cast<double>(p.z) - s.origin[2];
    const int x0 = std::max(0, TileIndex((x - reach) / s.tileWorld, s.tilesX));
    const int x1 = std::min(s.tilesX - 1, TileIndex((x + reach) / s.tileWorld, s.tilesX));
    const int y0 = std::max(0, TileIndex((z - reach) / s.tileWorld, s.tilesY));
    const int y1 = std::min(s.tilesY - 1, TileIndex((z + reach) / s.tileWorld, s.tilesY));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) tiles.insert({x, y});
  }
  // Every new tile is built before any old one goes, so a failure changes nothing.
  const std::string who = Describe("TiledNavMesh", GetInstanceName());
  const std::vector<const NavMeshObstacle*> obstacles = ObstacleList();
  std::vector<std::pair<std::pair<int, int>, TileData>> built;
  for (const auto& tile : tiles) {
    built.emplace_back(
        tile, BuildTileAt(settings_, tile.first, tile.second, s.origin, s.tileWorld, s.borderSize, s.geometry, s.chunky,
                          obstacles, LinksStartingIn(tile.first, tile.second), who));
  }
  for (auto& [tile, data] : built) {
    if (dtTileRef old = s.handle->getTileRefAt(tile.first, tile.second, 0)) s.handle->removeTile(old, nullptr, nullptr);
    if (!data.Empty()) AddTileData(*s.handle, s.maxPolys, std::move(data), tile.first, tile.second, who);
  }
  Changed();
}

dtNavMesh* TiledNavMesh::GetHandle() const { return state_ ? state_->handle : nullptr; }
rcChunkyTriMesh* TiledNavMesh::GetChunkyTriMesh() const { return state_ ? &state_->chunky : nullptr; }

float TiledNavMesh::ObstacleReach(const NavMeshObstacle& o) const {
  return o.radius + (TileBorderSize(settings_) + 1) * settings_.cellSize;
}

void TiledNavMesh::AddObstacle(NavMeshObstacle& obstacle) {
  CheckObstacle(obstacle, Describe("TiledNavMesh", GetInstanceName()));
  auto it = std::find_if(obstacles_.begin(), obstacles_.end(), [&](const auto& o) { return o->key == &obstacle; });
  std::vector<Vector3> points{obstacle.position};
  float reach = ObstacleReach(obstacle);
  NavMeshObstacle previous;
  const bool moved = it != obstacles_.end();
  if (moved) {
    previous = (*it)->copy;
    points.push_back(previous.position);
    reach = std::max(reach, ObstacleReach(previous));
    (*it)->copy = obstacle;
  } else {
    obstacles_.push_back(std::make_unique<Obstacle>(Obstacle{&obstacle, obstacle}));
  }
  try {
    ChangeTilesAround(points, reach);
  } catch (...) {
    if (moved) {
      (*std::find_if(obstacles_.begin(), obstacles_.end(), [&](const auto& o) { return o->key == &obstacle; }))->copy =
          previous;
    } else {
      obstacles_.pop_back();
    }
    throw;
  }
}

void TiledNavMesh::RemoveObstacle(NavMeshObstacle& obstacle) {
  auto it = std::find_if(obstacles_.begin(), obstacles_.end(), [&](const auto& o) { return o->key == &obstacle; });
  if (it == obstacles_.end()) return;
  std::unique_ptr<Obstacle> removed = std::move(*it);
  const size_t at = static_cast<size_t>(it - obstacles_.begin());
  obstacles_.erase(it);
  try {
    ChangeTilesAround({removed->copy.position}, ObstacleReach(removed->copy));
  } catch (...) {
    obstacles_.insert(obstacles_.begin() + static_cast<std::ptrdiff_t>(at), std::move(removed));
    throw;
  }
}

void TiledNavMesh::AddOffMeshConnection(const Vector3& start, const Vector3& end) {
  AddOffMeshConnection(start, end, true);
}

void TiledNavMesh::AddOffMeshConnection(const Vector3& start, const Vector3& end, bool bidirectional) {
  if (static_cast<int>(connections_.size()) >= MaxConnections) return;
  const std::string who = Describe("TiledNavMesh", GetInstanceName());
  CheckPoint(start, "an off-mesh connection's start", who);
  CheckPoint(end, "an off-mesh connection's end", who);
  connections_.push_back({start, end, bidirectional});
  try {
    ChangeTilesAround({start}, 0.0f);
  } catch (...) {
    connections_.pop_back();
    throw;
  }
}

int TiledNavMesh::FindConnection(const Vector3& point, bool startOnly) const {
  const float radius = std::max(settings_.agentRadius, 0.5f);
  int best = -1;
  float bestDistance = radius;
  for (size_t i = 0; i < connections_.size(); ++i) {
    float d = glm::distance(point, connections_[i].start);
    if (!startOnly) d = std::min(d, glm::distance(point, connections_[i].end));
    if (d <= bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void TiledNavMesh::RemoveOffMeshConnection(const Vector3& start) {
  const int i = FindConnection(start, true);
  if (i < 0) return;
  const Connection removed = connections_[static_cast<size_t>(i)];
  connections_.erase(connections_.begin() + i);
  try {
    ChangeTilesAround({removed.start}, 0.0f);
  } catch (...) {
    connections_.insert(connections_.begin() + i, removed);
    throw;
  }
}

bool TiledNavMesh::GetOffMeshConnection(Vector3& point, Vector3& other, bool& bidirectional) {
  const int i = FindConnection(point, false);
  if (i < 0) return false;
  const Connection& c = connections_[static_cast<size_t>(i)];
  point = c.start;
  other = c.end;
  bidirectional = c.bidirectional;
  return true;
}

int TiledNavMesh::GetCurrentVersion() const { return 1; }

BoundedObject* TiledNavMesh::GetBoundedObject() { return PickableSceneItemWithVisualMetaphor::GetBoundedObject(); }

void TiledNavMesh::RenderPickable(double time, IRenderer& renderer, bool pickPass) {
  PickableSceneItemWithVisualMetaphor::RenderPickable(time, renderer, pickPass);
  if (showNavMesh_ && state_ && !pickPass) renderer.Render(*GetMesh());
}

void TiledNavMesh::Serialize(Archive& archive) {
  PickableSceneItemWithVisualMetaphor::Serialize(archive);
  int32_t visualId = GetVisual() ? GetVisual()->GetId() : 0;
  archive.Transfer(visualId);
  archive.Transfer(showNavMesh_);
  NavMeshSettings settings = settings_;
  TransferSettings(archive, settings);
  if (!archive.IsLoading()) {
    archive.WriteInt32(static_cast<int32_t>(obstacles_.size()));
    for (const auto& o : obstacles_) {
      archive.WriteVector3(o->copy.position);
      archive.WriteFloat(o->copy.radius);
      archive.WriteFloat(o->copy.height);
    }
    archive.WriteInt32(static_cast<int32_t>(connections_.size()));
    for (const Connection& c : connections_) {
      archive.WriteVector3(c.start);
      archive.WriteVector3(c.end);
      archive.WriteBool(c.bidirectional);
    }
    archive.WriteBool(state_ != nullptr);
    return;
  }
  std::vector<std::unique_ptr<Obstacle>> obstacles;
  const int32_t obstacleCount = archive.ReadCount("navigation obstacles", 20);
  for (int32_t i = 0; i < obstacleCount; ++i) {
    auto o = std::make_unique<Obstacle>();
    archive.ReadVector3(o->copy.position);
    archive.ReadFloat(o->copy.radius);
    archive.ReadFloat(o->copy.height);
    CheckObstacle(o->copy, Describe("TiledNavMesh", GetInstanceName()));
    o->key = &o->copy;
    obstacles.push_back(std::move(o));
  }
  std::vector<Connection> connections;
  const int32_t connectionCount = archive.ReadCount("off-mesh connections", 25);
  for (int32_t i = 0; i < connectionCount; ++i) {
    Connection c{};
    archive.ReadVector3(c.start);
    archive.ReadVector3(c.end);
    archive.ReadBool(c.bidirectional);
    CheckPoint(c.start, "an off-mesh connection's start", Describe("TiledNavMesh", GetInstanceName()));
    CheckPoint(c.end, "an off-mesh connection's end", Describe("TiledNavMesh", GetInstanceName()));
    if (static_cast<int>(connections.size()) < MaxConnections) connections.push_back(c);
  }
  bool built = false;
  archive.ReadBool(built);
  settings_ = settings;
  obstacles_ = std::move(obstacles);
  connections_ = std::move(connections);
  savedVisualId_ = visualId;
  rebuildWhenLoaded_ = built;
  state_.reset();
  Changed();
}

void TiledNavMesh::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  PickableSceneItemWithVisualMetaphor::OnSceneItemsLoaded(serialiser);
  if (savedVisualId_ != 0) SetVisual(dynamic_cast<PickableSceneItem*>(serialiser.GetSceneItemById(savedVisualId_)));
  savedVisualId_ = 0;
}

bool TiledNavMesh::OnSceneLoaded(SceneSerialiser& serialiser) {
  const bool result = PickableSceneItemWithVisualMetaphor::OnSceneLoaded(serialiser);
  // Without its visual's mesh the item stays unbuilt, as after SetVisual(null).
  if (rebuildWhenLoaded_ && VisualMesh(GetVisual())) Build();
  rebuildWhenLoaded_ = false;
  return result;
}

TiledNavMesh* CastSceneItemToTiledNavMesh(SceneItem* item) { return dynamic_cast<TiledNavMesh*>(item); }

}  // namespace morvex
