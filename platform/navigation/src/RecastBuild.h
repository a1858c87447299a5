// The Recast-to-Detour pipeline both navigation meshes use: checks the
// settings, then builds the Detour data of one tile from triangles.
#pragma once

#include <ext_Pathfinding/NavMeshObstacle.h>
#include <ext_Pathfinding/NavMeshSettings.h>

#include <string>
#include <vector>

namespace morvex::navigation {

// Triangles in the mesh's space, with their bounds.
struct Geometry {
  std::vector<float> vertices;  // x, y, z
  std::vector<int> triangles;   // three vertex indices each
  float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

struct OffMeshLink {
  float start[3], end[3];
  bool bidirectional;
};

// Detour tile data, freed with Detour's allocator unless released.
class TileData {
 public:
  TileData() = default;
  TileData(unsigned char* data, int size) : data_(data), size_(size) {}
  TileData(TileData&& o) noexcept : data_(o.data_), size_(o.size_) { o.data_ = nullptr, o.size_ = 0; }
  TileData& operator=(TileData&& o) noexcept;
  TileData(const TileData&) = delete;
  TileData& operator=(const TileData&) = delete;
  ~TileData();
  unsigned char* Release();
  unsigned char* Data() const { return data_; }
  int Size() const { return size_; }
  bool Empty() const { return data_ == nullptr; }

 private:
  unsigned char* data_ = nullptr;
  int size_ = 0;
};

// The area one build covers. A tile of a tiled mesh has a border of cells
// beyond its bounds so that its edges match its neighbours'.
struct TileArea {
  float bmin[3], bmax[3];
  int tileX = 0, tileY = 0;
  int borderSize = 0;  // cells
};

// Throws morvex::Exception "<who>: <setting> ..." for the first bad setting.
void CheckSettings(const NavMeshSettings&, const std::string& who);
// Throws when the geometry has no triangles ("<who>: <source> has no triangles").
void CheckGeometry(const Geometry&, const std::string& who, const std::string& source);
// The grid of cells over the bounds; throws when it is larger than a build can hold.
void GridSize(const NavMeshSettings&, const float* bmin, const float* bmax, const std::string& who, int& width,
              int& height);
// Throws for an obstacle Recast cannot mark (not finite, or absurdly large).
void CheckObstacle(const NavMeshObstacle&, const std::string& who);
// Throws for a point that is not finite ("<who>: <what> must be a finite point ...").
void CheckPoint(const Vector3&, const char* what, const std::string& who);
// Cells of border a tile of a tiled mesh needs.
int TileBorderSize(const NavMeshSettings&);

// Builds one tile from the listed triangles (all of them when none are
// listed). An area with nothing walkable gives empty data. A Recast or
// Detour failure throws, naming the step and with Recast's message.
TileData BuildTile(const NavMeshSettings&, const Geometry&, const std::vector<int>* triangleIndices, const TileArea&,
                   const std::vector<const NavMeshObstacle*>& obstacles, const std::vector<OffMeshLink>& links,
                   const std::string& who);

// Numbers in messages: "0.3", "-1", "nan".
std::string FormatNumber(double);

// "NavMesh 'name'"
std::string Describe(const char* className, const std::string& instanceName);

}  // namespace morvex::navigation
