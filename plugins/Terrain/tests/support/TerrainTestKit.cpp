#include "TerrainTestKit.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace morvex {
namespace testkit {

SceneItemFactory<Terrain>& TerrainFactory() {
  static SceneItemFactory<Terrain> factory(SceneItemType::Extension, "{6ad841aa-026d-403e-8d24-180e6333a120}",
                                           "Terrain", "Terrain", AbstractSceneItemFactory::IsPickableSceneItem);
  return factory;
}

TerrainHandle::TerrainHandle() : terrain_(static_cast<Terrain*>(TerrainFactory().Create())) {
  terrain_->AddRef();
  terrain_->EnsureMaps();
}

TerrainHandle::~TerrainHandle() { terrain_->Release(); }

std::vector<std::vector<float>> Ramp4x4() {
  std::vector<std::vector<float>> rows(4, std::vector<float>(4));
  for (auto& row : rows) {
    for (int c = 0; c < 4; ++c) row[c] = static_cast<float>(c);
  }
  return rows;
}

std::vector<std::vector<float>> Bump4x4() {
  std::vector<std::vector<float>> rows(4, std::vector<float>(4, 0.0f));
  rows[0][1] = 1.0f;
  return rows;
}

std::vector<std::vector<float>> Hills(int width, int height) {
  std::vector<std::vector<float>> rows(height, std::vector<float>(width));
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      rows[r][c] = std::sin(0.9f * c) * std::cos(0.7f * r) + 0.05f * ((r * 7 + c * 3) % 5);
    }
  }
  return rows;
}

void LoadGrid(Terrain& terrain, const std::vector<std::vector<float>>& rows, float blockScale, float heightScale) {
  terrain.SetHeight(static_cast<int>(rows.size()));
  terrain.SetWidth(static_cast<int>(rows.front().size()));
  terrain.SetBlockScale(blockScale);
  terrain.SetHeightScale(heightScale);
  terrain.Load(rows);
}

std::string ScratchPath(const std::string& name) {
  static const std::string directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "terrain-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  // Removed when the test process ends.
  static const struct Cleanup {
    ~Cleanup() {
      std::error_code ignored;
      std::filesystem::remove_all(directory, ignored);
    }
  } cleanup;
  return directory + "/" + name;
}

void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

}  // namespace testkit
}  // namespace morvex
