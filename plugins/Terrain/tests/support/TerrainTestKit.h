#pragma once
// Helpers of the terrain tests: a terrain made by its own factory, small
// known grids and raw height files written into a scratch directory.

#include "CoreTest.h"

#include <Landscape/Terrain.h>

#include <morvex/MeshManager.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvex {
namespace testkit {

SceneItemFactory<Terrain>& TerrainFactory();

// Holds one reference for the test's lifetime.
class TerrainHandle {
 public:
  TerrainHandle();
  ~TerrainHandle();
  TerrainHandle(const TerrainHandle&) = delete;
  TerrainHandle& operator=(const TerrainHandle&) = delete;
  Terrain* operator->() const { return terrain_; }
  Terrain& operator*() const { return *terrain_; }
  Terrain* get() const { return terrain_; }

 private:
  Terrain* terrain_;
};

// A 4 x 4 grid, block scale 1 and height scale 1 unless the test changes them.
// Ramp: the height of column c is c, so over the grid y = x + 1.5.
std::vector<std::vector<float>> Ramp4x4();
// Flat but for vertex (row 0, column 1) at height 1.
std::vector<std::vector<float>> Bump4x4();
// Heights that vary from vertex to vertex, for comparisons with the mesh.
std::vector<std::vector<float>> Hills(int width, int height);

void LoadGrid(Terrain&, const std::vector<std::vector<float>>&, float blockScale = 1.0f, float heightScale = 1.0f);

// A path in a fresh scratch directory of this test process.
std::string ScratchPath(const std::string& name);
void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);

// Resets the core around each test.
class TerrainTest : public morvex::testing::CoreTest {};

}  // namespace testkit
}  // namespace morvex
