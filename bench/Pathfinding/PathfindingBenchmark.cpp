#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <FloorRatio.h>

#include <ext_Pathfinding/NavMesh.h>
#include <ext_Pathfinding/NavMeshAgent.h>
#include <ext_Pathfinding/NavMeshCrowd.h>
#include <ext_Pathfinding/TiledNavMesh.h>
#include <morvex/Mesh.h>
#include <morvex/MeshInstance.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "ChunkyTriMesh.h"

#include <morvex/PluginEntry.h>

namespace {

using namespace morvex;

constexpr int Side = 257;  // 256 x 256 quads, 131,072 triangles
constexpr int TileCells = 64;

float HeightAt(int x, int z) { return 2.0f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.5f * std::sin(z * 0.2f); }

struct Terrain {
  Terrain() {
    for (int z = 0; z < Side; ++z)
      for (int x = 0; x < Side; ++x) {
        const float p[3] = {static_cast<float>(x), HeightAt(x, z), static_cast<float>(z)};
        vertices.insert(vertices.end(), p, p + 3);
        mesh->Attach(Vertex(VTX_XYZ, Vector3(p[0], p[1], p[2]), Vector3(0.0f), Vector3(1.0f), Vector3(0.0f)));
      }
    for (int z = 0; z + 1 < Side; ++z)
      for (int x = 0; x + 1 < Side; ++x) {
        const int a = z * Side + x, b = a + Side, c = a + 1, d = b + 1;  // (b - a) x (c - a) points up
        for (int i : {a, b, c, c, b, d}) triangles.push_back(i);
      }
    for (size_t i = 0; i < triangles.size(); i += 3)
      mesh->Attach(Face(static_cast<unsigned>(triangles[i]), static_cast<unsigned>(triangles[i + 1]),
                        static_cast<unsigned>(triangles[i + 2])));
    rcCalcBounds(vertices.data(), Side * Side, bmin, bmax);
  }
  RCPtr<Mesh> mesh{new Mesh()};
  std::vector<float> vertices;
  std::vector<int> triangles;
  float bmin[3], bmax[3];
};

Terrain& TheTerrain() {
  static Terrain terrain;
  return terrain;
}

void FreshSdk() {
  SDK::GetInstance().ResetForTests();
  SDK::GetInstance().GetSceneItemPluginManager()->Add(*GetPlugin());
}

// The library's defaults, as rcConfig takes them.
rcConfig Config(const float* bmin, const float* bmax, int border) {
  const NavMeshSettings s;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxEdgeError;
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = s.verticesPerPolygon;
  cfg.detailSampleDist = cfg.cs * s.sampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.sampleError;
  cfg.borderSize = border;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  cfg.bmin[0] -= border * cfg.cs, cfg.bmin[2] -= border * cfg.cs;
  cfg.bmax[0] += border * cfg.cs, cfg.bmax[2] += border * cfg.cs;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// Recast's pipeline with watershed regions, straight from the triangles to Detour data.
bool DirectTile(const rcConfig& cfg, const float* vertices, int vertexCount, const int* triangles, int triangleCount,
                int tx, int ty, unsigned char** data, int* size) {
  rcContext context(false);
  rcHeightfield* solid = rcAllocHeightfield();
  rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, vertices, vertexCount, triangles, triangleCount,
                          areas.data());
  rcRasterizeTriangles(&context, vertices, vertexCount, triangles, areas.data(), triangleCount, *solid,
                       cfg.walkableClimb);
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
  rcFreeHeightField(solid);
  rcErodeWalkableArea(&context, cfg.walkableRadius, *chf);
  rcBuildDistanceField(&context, *chf);
  rcBuildRegions(&context, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
  rcContourSet* contours = rcAllocContourSet();
  rcBuildContours(&context, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours);
  rcPolyMesh* polygons = rcAllocPolyMesh();
  rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polygons);
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  rcBuildPolyMeshDetail(&context, *polygons, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
  for (int i = 0; i < polygons->npolys; ++i) polygons->flags[i] = 1;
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
  params.walkableHeight = 2.0f;
  params.walkableRadius = 0.6f;
  params.walkableClimb = 0.9f;
  params.tileX = tx;
  params.tileY = ty;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  const bool built = polygons->npolys > 0 && dtCreateNavMeshData(&params, data, size);
  rcFreePolyMeshDetail(detail);
  rcFreePolyMesh(polygons);
  rcFreeContourSet(contours);
  rcFreeCompactHeightfield(chf);
  return built;
}

void NavMeshBuild(benchmark::State& state) {
  FreshSdk();
  Terrain& terrain = TheTerrain();
  RCPtr<NavMesh> nav(dynamic_cast<NavMesh*>(
      SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "", "{DBE0A09E-AE84-41DF-879E-A5EED93947D9}")));
  nav->SetMesh(terrain.mesh.get());
  for (auto _ : state) {
    nav->Build();
    benchmark::DoNotOptimize(nav->GetHandle());
  }
}

void DirectNavMeshBuild(benchmark::State& state) {
  Terrain& terrain = TheTerrain();
  const rcConfig cfg = Config(terrain.bmin, terrain.bmax, 0);
  for (auto _ : state) {
    unsigned char* data = nullptr;
    int size = 0;
    DirectTile(cfg, terrain.vertices.data(), Side * Side, terrain.triangles.data(),
               static_cast<int>(terrain.triangles.size() / 3), 0, 0, &data, &size);
    dtNavMesh* mesh = dtAllocNavMesh();
    mesh->init(data, size, DT_TILE_FREE_DATA);
    benchmark::DoNotOptimize(mesh);
    dtFreeNavMesh(mesh);
  }
}

struct TiledScene {
  TiledScene() {
    FreshSdk();
    SDK& sdk = SDK::GetInstance();
    visual = dynamic_cast<MeshInstance*>(sdk.CreateSceneItem(SceneItemType::MeshInstance));
    visual->SetMesh(TheTerrain().mesh.get());
    nav = dynamic_cast<TiledNavMesh*>(
        sdk.CreateSceneItem(SceneItemType::Extension, "", "{387E9D7B-8CBD-477F-875F-59F11A30D8FF}"));
    nav->SetVisual(visual.get());
  }
  RCPtr<MeshInstance> visual;
  RCPtr<TiledNavMesh> nav;
};

void TiledNavMeshBuild(benchmark::State& state) {
  TiledScene scene;
  for (auto _ : state) {
    scene.nav->Build();
    benchmark::DoNotOptimize(scene.nav->GetHandle());
  }
}

// The same tiles: the chunked index, then each tile's triangles through the pipeline into one Detour mesh.
dtNavMesh* DirectTiledBuild() {
  Terrain& terrain = TheTerrain();
  const NavMeshSettings s;
  const int border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
  int width = 0, height = 0;
  rcCalcGridSize(terrain.bmin, terrain.bmax, s.cellSize, &width, &height);
  const int tilesX = (width + TileCells - 1) / TileCells, tilesY = (height + TileCells - 1) / TileCells;
  const float tileWorld = TileCells * s.cellSize;
  rcChunkyTriMesh chunky;
  chunky.Build(terrain.vertices, terrain.triangles);
  int tileBits = 0;
  while ((1 << tileBits) < tilesX * tilesY) ++tileBits;
  dtNavMeshParams params{};
  rcVcopy(params.orig, terrain.bmin);
  params.tileWidth = params.tileHeight = tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* mesh = dtAllocNavMesh();
  mesh->init(&params);
  std::vector<int> chosen, triangles;
  for (int ty = 0; ty < tilesY; ++ty)
    for (int tx = 0; tx < tilesX; ++tx) {
      float bmin[3] = {terrain.bmin[0] + tx * tileWorld, terrain.bmin[1], terrain.bmin[2] + ty * tileWorld};
      float bmax[3] = {bmin[0] + tileWorld, terrain.bmax[1], bmin[2] + tileWorld};
      const float pad = border * s.cellSize;
      const float qmin[2] = {bmin[0] - pad, bmin[2] - pad}, qmax[2] = {bmax[0] + pad, bmax[2] + pad};
      chosen.clear();
      chunky.Query(qmin, qmax, chosen);
      triangles.clear();
      for (int t : chosen) triangles.insert(triangles.end(), &terrain.triangles[t * 3], &terrain.triangles[t * 3] + 3);
      unsigned char* data = nullptr;
      int size = 0;
      if (DirectTile(Config(bmin, bmax, border), terrain.vertices.data(), Side * Side, triangles.data(),
                     static_cast<int>(chosen.size()), tx, ty, &data, &size))
        mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
    }
  return mesh;
}

void DirectTiledNavMeshBuild(benchmark::State& state) {
  for (auto _ : state) {
    dtNavMesh* mesh = DirectTiledBuild();
    benchmark::DoNotOptimize(mesh);
    dtFreeNavMesh(mesh);
  }
}

// Agents start in a ring and walk between two far corners, turning back every 200 steps.
Vector3 StartOf(int i, int count) {
  const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
  return Vector3(128.0f + 20.0f * std::cos(a), 0.0f, 128.0f + 20.0f * std::sin(a));
}
const Vector3 Targets[2] = {Vector3(40.0f, 0.0f, 40.0f), Vector3(216.0f, 0.0f, 216.0f)};
constexpr double StepMs = 1000.0 / 60.0;

void CrowdRender(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TiledScene scene;
  scene.nav->Build();
  RCPtr<NavMeshCrowd> crowd(dynamic_cast<NavMeshCrowd*>(
      SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "", "{D342F9BE-DE27-4FED-B994-B6B15B7125AC}")));
  crowd->SetMaxAgents(count);
  crowd->SetNavMesh(scene.nav.get());
  for (int i = 0; i < count; ++i) {
    Vector3 p = StartOf(i, count);
    p.y = HeightAt(static_cast<int>(p.x), static_cast<int>(p.z));
    if (!crowd->CreateAgent(p)) state.SkipWithError("an agent could not be placed");
  }
  crowd->SetTargetPoint(Targets[0]);
  IRenderer& renderer = SDK::GetInstance().GetRenderer();
  double time = 0.0;
  crowd->Render(time, renderer);
  long step = 0;
  for (auto _ : state) {
    if (++step % 200 == 0) crowd->SetTargetPoint(Targets[(step / 200) % 2]);
    time += StepMs;
    crowd->Render(time, renderer);
  }
}

void DirectCrowdUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TiledScene scene;
  scene.nav->Build();
  dtNavMesh* mesh = scene.nav->GetHandle();
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(count, 0.6f, mesh);
  // The avoidance settings the library gives quality 3.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(3);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 3;
  avoidance.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(3, &avoidance);
  NavMeshAgent& settings = *dynamic_cast<NavMeshAgent*>(
      SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "", "{A48A2F83-87F1-4E7C-B63B-F82E7242B78B}"));
  RCPtr<NavMeshAgent> keep(&settings);
  dtCrowdAgentParams params = settings.GetParameters();
  const dtNavMeshQuery* query = crowd->getNavMeshQuery();
  auto target = [&](const Vector3& p) {
    dtPolyRef ref = 0;
    float nearest[3];
    const float extents[3] = {1.2f, 2.0f, 1.2f};
    query->findNearestPoly(&p.x, extents, crowd->getFilter(0), &ref, nearest);
    for (int i = 0; i < count; ++i) crowd->requestMoveTarget(i, ref, nearest);
  };
  for (int i = 0; i < count; ++i) {
    Vector3 p = StartOf(i, count);
    p.y = HeightAt(static_cast<int>(p.x), static_cast<int>(p.z));
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&p.x, crowd->getQueryHalfExtents(), crowd->getFilter(0), &ref, nearest);
    if (crowd->addAgent(nearest, &params) < 0) state.SkipWithError("an agent could not be placed");
  }
  target(Targets[0]);
  long step = 0;
  for (auto _ : state) {
    if (++step % 200 == 0) target(Targets[(step / 200) % 2]);
    crowd->update(static_cast<float>(StepMs / 1000.0), nullptr);
  }
  dtFreeCrowd(crowd);
}

BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectNavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(TiledNavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(DirectTiledNavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdRender)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectCrowdUpdate)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return floorratio::RunWithFloorRatios(argc, argv,
                                        {{"NavMeshBuild", "DirectNavMeshBuild", ""},
                                         {"TiledNavMeshBuild", "DirectTiledNavMeshBuild", ""},
                                         {"CrowdRender/25", "DirectCrowdUpdate/25", ""},
                                         {"CrowdRender/100", "DirectCrowdUpdate/100", ""}});
}
