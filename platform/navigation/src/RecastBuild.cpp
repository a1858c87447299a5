#include "RecastBuild.h"

#include <morvex/Exception.h>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

namespace morvex::navigation {

namespace {

const char* const kSourceFile = "platform/navigation/RecastBuild";

// Heights and widths of cells travel through Recast as ints and through
// Detour as unsigned shorts.
constexpr double MaxCellsPerSide = 65535.0;
constexpr double MaxCellsPerBuild = 16777216.0;
// Obstacles larger than this would overflow Recast's cell arithmetic.
constexpr float MaxReach = 1000000.0f;

// Keeps Recast's last error, which the exceptions quote.
class Context : public rcContext {
 public:
  Context() : rcContext(true) {}
  const std::string& LastError() const { return lastError_; }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) lastError_.assign(message, static_cast<size_t>(length > 0 ? length : 0));
  }

 private:
  std::string lastError_;
};

std::string Text(double v) { return FormatNumber(v); }

[[noreturn]] void Fail(const std::string& who, const std::string& what) { MORVEX_THROW(who + ": " + what); }

[[noreturn]] void RecastFailed(const std::string& who, const char* step, const Context& context) {
  std::string message = "Recast could not " + std::string(step);
  if (!context.LastError().empty()) message += " (" + context.LastError() + ")";
  Fail(who, message);
}

// Whole cells, clamped to what Recast's int fields can hold sensibly.
int Cells(double v) {
  if (!(v > 0.0)) return 0;
  return v > MaxCellsPerSide ? static_cast<int>(MaxCellsPerSide) : static_cast<int>(v);
}

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

void CheckPositive(const char* name, float v, const std::string& who) {
  if (!(v > 0.0f) || !std::isfinite(v)) Fail(who, std::string(name) + " must be greater than 0, got " + Text(v));
}

void CheckNotNegative(const char* name, float v, const std::string& who) {
  if (!(v >= 0.0f) || !std::isfinite(v)) Fail(who, std::string(name) + " must be 0 or more, got " + Text(v));
}

}  // namespace

TileData& TileData::operator=(TileData&& o) noexcept {
  if (this != &o) {
    if (data_) dtFree(data_);
    data_ = o.data_, size_ = o.size_;
    o.data_ = nullptr, o.size_ = 0;
  }
  return *this;
}

TileData::~TileData() {
  if (data_) dtFree(data_);
}

unsigned char* TileData::Release() {
  unsigned char* data = data_;
  data_ = nullptr, size_ = 0;
  return data;
}

std::string FormatNumber(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string Describe(const char* className, const std::string& instanceName) {
  return std::string(className) + " '" + instanceName + "'";
}

void CheckSettings(const NavMeshSettings& s, const std::string& who) {
  CheckPositive("CellSize", s.cellSize, who);
  CheckPositive("CellHeight", s.cellHeight, who);
  CheckPositive("AgentHeight", s.agentHeight, who);
  if (s.verticesPerPolygon < 3 || s.verticesPerPolygon > 6)
    Fail(who, "VerticesPerPolygon must be between 3 and 6, got " + std::to_string(s.verticesPerPolygon));
  if (s.partitionType < 0 || s.partitionType > 2)
    Fail(who, "PartitionType must be 0, 1 or 2, got " + std::to_string(s.partitionType));
  CheckNotNegative("AgentRadius", s.agentRadius, who);
  CheckNotNegative("AgentMaxClimb", s.agentMaxClimb, who);
  CheckNotNegative("AgentMaxSlope", s.agentMaxSlope, who);
  CheckNotNegative("RegionMinSize", s.regionMinSize, who);
  CheckNotNegative("RegionMergeSize", s.regionMergeSize, who);
  CheckNotNegative("MaxEdgeLength", s.maxEdgeLength, who);
  CheckNotNegative("MaxEdgeError", s.maxEdgeError, who);
  CheckNotNegative("SampleDistance", s.sampleDistance, who);
  CheckNotNegative("SampleError", s.sampleError, who);
}

void CheckGeometry(const Geometry& g, const std::string& who, const std::string& source) {
  if (g.TriangleCount() == 0) Fail(who, source + " has no triangles");
  for (float v : g.vertices)
    if (!std::isfinite(v)) Fail(who, source + " has a vertex that is not a finite point");
}

void GridSize(const NavMeshSettings& s, const float* bmin, const float* bmax, const std::string& who, int& width,
              int& height) {
  const double w = (static_cast<double>(bmax[0]) - bmin[0]) / s.cellSize + 0.5;
  const double h = (static_cast<double>(bmax[2]) - bmin[2]) / s.cellSize + 0.5;
  if (w > MaxCellsPerSide || h > MaxCellsPerSide || w * h > MaxCellsPerBuild) {
    Fail(who, "CellSize " + Text(s.cellSize) + " gives a grid of " + std::to_string(static_cast<long long>(w)) + " x " +
                  std::to_string(static_cast<long long>(h)) +
                  " cells, more than a build can hold (65535 a side, 16777216 in all)");
  }
  const double levels = (static_cast<double>(bmax[1]) - bmin[1]) / s.cellHeight;
  if (levels > MaxCellsPerSide) {
    Fail(who, "CellHeight " + Text(s.cellHeight) + " gives " + std::to_string(static_cast<long long>(levels)) +
                  " cells from the lowest point to the highest, more than a build can hold (65535)");
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

void CheckObstacle(const NavMeshObstacle& o, const std::string& who) {
  const Vector3& p = o.position;
  const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
  if (!finite || !(o.radius >= 0.0f && o.radius <= MaxReach) || !(o.height >= 0.0f && o.height <= MaxReach))
    Fail(who, "an obstacle needs a finite position and a radius and height from 0 to 1000000, got (" + Text(p.x) +
                  ", " + Text(p.y) + ", " + Text(p.z) + "), " + Text(o.radius) + ", " + Text(o.height));
}

void CheckPoint(const Vector3& p, const char* what, const std::string& who) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    Fail(who,
         std::string(what) + " must be a finite point, got (" + Text(p.x) + ", " + Text(p.y) + ", " + Text(p.z) + ")");
}

int TileBorderSize(const NavMeshSettings& s) { return Cells(std::ceil(s.agentRadius / s.cellSize)) + 3; }

TileData BuildTile(const NavMeshSettings& s, const Geometry& geometry, const std::vector<int>* triangleIndices,
                   const TileArea& area, const std::vector<const NavMeshObstacle*>& obstacles,
                   const std::vector<OffMeshLink>& links, const std::string& who) {
  Context context;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = Cells(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = Cells(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = Cells(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = Cells(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxEdgeError;
  cfg.minRegionArea = Cells(static_cast<double>(s.regionMinSize) * s.regionMinSize);
  cfg.mergeRegionArea = Cells(static_cast<double>(s.regionMergeSize) * s.regionMergeSize);
  cfg.maxVertsPerPoly = s.verticesPerPolygon;
  cfg.detailSampleDist = s.sampleDistance < 0.9f ? 0.0f : s.cellSize * s.sampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.sampleError;
  cfg.borderSize = area.borderSize;
  rcVcopy(cfg.bmin, area.bmin);
  rcVcopy(cfg.bmax, area.bmax);
  const float pad = static_cast<float>(area.borderSize) * cfg.cs;
  cfg.bmin[0] -= pad, cfg.bmin[2] -= pad;
  cfg.bmax[0] += pad, cfg.bmax[2] += pad;
  GridSize(s, cfg.bmin, cfg.bmax, who, cfg.width, cfg.height);
  if (cfg.width < 1) cfg.width = 1;
  if (cfg.height < 1) cfg.height = 1;

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    RecastFailed(who, "make the height field", context);

  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  std::vector<int> selected;
  const int* triangles = geometry.triangles.data();
  int triangleCount = geometry.TriangleCount();
  if (triangleIndices) {
    selected.reserve(triangleIndices->size() * 3);
    for (int t : *triangleIndices) selected.insert(selected.end(), triangles + t * 3, triangles + t * 3 + 3);
    triangles = selected.data();
    triangleCount = static_cast<int>(triangleIndices->size());
  }
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount, triangles,
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, triangles, areas.data(), triangleCount,
                            *solid, cfg.walkableClimb))
    RecastFailed(who, "rasterise the triangles", context);

  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    RecastFailed(who, "compact the height field", context);
  solid.reset();

  // Marked before the erosion, so agents keep their radius from obstacles as from walls.
  for (const NavMeshObstacle* obstacle : obstacles) {
    const float position[3] = {obstacle->position.x, obstacle->position.y, obstacle->position.z};
    rcMarkCylinderArea(&context, position, obstacle->radius, obstacle->height, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *chf)) RecastFailed(who, "erode the walkable area", context);

  switch (s.partitionType) {
    case 1:
      if (!rcBuildRegionsMonotone(&context, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        RecastFailed(who, "build monotone regions", context);
      break;
    case 2:
      if (!rcBuildLayerRegions(&context, *chf, cfg.borderSize, cfg.minRegionArea))
        RecastFailed(who, "build layer regions", context);
      break;
    default:
      if (!rcBuildDistanceField(&context, *chf)) RecastFailed(who, "build the distance field", context);
      if (!rcBuildRegions(&context, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        RecastFailed(who, "build watershed regions", context);
      break;
  }

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    RecastFailed(who, "build the contours", context);
  if (contours->nconts == 0) return TileData();

  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polygons))
    RecastFailed(who, "build the polygon mesh", context);
  if (polygons->npolys == 0) return TileData();
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&context, *polygons, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    RecastFailed(who, "build the detail mesh", context);
  if (polygons->nverts >= 0xffff)
    Fail(who, "Detour could not take the tile: " + std::to_string(polygons->nverts) + " vertices, more than 65534");

  for (int i = 0; i < polygons->npolys; ++i) polygons->flags[i] = polygons->areas[i] != RC_NULL_AREA ? 1 : 0;

  std::vector<float> linkVertices, linkRadii;
  std::vector<unsigned char> linkDirections, linkAreas;
  std::vector<unsigned short> linkFlags;
  std::vector<unsigned int> linkIds;
  for (const OffMeshLink& link : links) {
    linkVertices.insert(linkVertices.end(), link.start, link.start + 3);
    linkVertices.insert(linkVertices.end(), link.end, link.end + 3);
    linkRadii.push_back(s.agentRadius);
    linkDirections.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    linkAreas.push_back(RC_WALKABLE_AREA);
    linkFlags.push_back(1);
    linkIds.push_back(static_cast<unsigned int>(linkIds.size()));
  }

  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.offMeshConVerts = linkVertices.data();
  params.offMeshConRad = linkRadii.data();
  params.offMeshConDir = linkDirections.data();
  params.offMeshConAreas = linkAreas.data();
  params.offMeshConFlags = linkFlags.data();
  params.offMeshConUserID = linkIds.data();
  params.offMeshConCount = static_cast<int>(links.size());
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = area.tileX;
  params.tileY = area.tileY;
  params.tileLayer = 0;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) Fail(who, "Detour could not make the tile data");
  return TileData(data, size);
}

}  // namespace morvex::navigation
