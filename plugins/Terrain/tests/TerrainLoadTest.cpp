// Building the grid from raw files, buffers and float rows; bad input that
// must be refused with a clear message and leave the terrain as it was; the
// lazy compile, the mesh cache and redrawing after a parameter change.
#include "support/TerrainTestKit.h"

#include <RecordingRenderer.h>

#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>
#include <morvex/VertexIterator.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

namespace morvex {
namespace {

using testkit::TerrainHandle;
using testkit::TerrainTest;

class TerrainLoadTest : public TerrainTest {
 protected:
  // The y of vertex 0 of a 2 x 2 grid (height scale 1) read from bytes.
  static float FirstSample(int bits, std::vector<unsigned char> firstSample) {
    TerrainHandle terrain;
    terrain->SetWidth(2);
    terrain->SetHeight(2);
    terrain->SetBitsPerPixel(bits);
    terrain->SetHeightScale(1.0f);
    std::vector<unsigned char> bytes = firstSample;
    bytes.resize(firstSample.size() * 4, 0);
    terrain->Load(Buffer(bytes.data(), static_cast<int>(bytes.size())));
    Vector3 position;
    terrain->GetMesh()->GetVertexIterator().PositionAtIndex(0, position);
    return position.y;
  }

  static int Draws(RecordingRenderer& renderer) { return renderer.Count("VertexBuffer.Render(indices)"); }
};

TEST_F(TerrainLoadTest, SamplesAreUnsignedLittleEndianNormalised) {
  const struct {
    int bits;
    std::vector<unsigned char> bytes;
    float expected;
  } cases[] = {
      {8, {0x80}, 128.0f / 255.0f},
      {8, {0xFF}, 1.0f},
      {16, {0x80, 0x00}, 128.0f / 65535.0f},
      {16, {0x00, 0x80}, 32768.0f / 65535.0f},
      {16, {0xFF, 0xFF}, 1.0f},
      {32, {0x00, 0x00, 0x00, 0x80}, 0.5f},
      {32, {0xFF, 0xFF, 0xFF, 0xFF}, 1.0f},
      {32, {0x01, 0x00, 0x00, 0x00}, std::ldexp(1.0f, -32)},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(FirstSample(c.bits, c.bytes), c.expected) << c.bits << " bits, first byte " << int(c.bytes[0]);
  }
}

TEST_F(TerrainLoadTest, GridHasOneVertexPerSampleAndTwoTrianglesPerCell) {
  TerrainHandle terrain;
  terrain->SetWidth(3);
  terrain->SetHeight(2);
  terrain->SetBlockScale(2.0f);
  terrain->SetHeightScale(10.0f);
  terrain->Load({{0.0f, 0.5f, 1.0f}, {0.1f, 0.2f, 0.3f}});
  Mesh* mesh = terrain->GetMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->IsCompiled());
  EXPECT_EQ(mesh->GetName(), "") << "a grid built from rows is not the file's grid";
  ASSERT_EQ(mesh->GetVertexCount(), 6);
  const Vector3 positions[] = {{-2.0f, 0.0f, -1.0f}, {0.0f, 5.0f, -1.0f}, {2.0f, 10.0f, -1.0f},
                               {-2.0f, 1.0f, 1.0f},  {0.0f, 2.0f, 1.0f},  {2.0f, 3.0f, 1.0f}};
  const Vector3 uvws[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
                          {0.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
  for (int i = 0; i < 6; ++i) {
    const Vertex& v = mesh->GetVertices()[i];
    EXPECT_EQ(v.Type(), VTX_XYZ_UVW) << i;
    EXPECT_NEAR(glm::length(v.Position() - positions[i]), 0.0f, 1e-5f) << i;
    EXPECT_EQ(v.UVW(), uvws[i]) << i;
  }
  const Face faces[] = {Face(0, 4, 1), Face(0, 3, 4), Face(1, 5, 2), Face(1, 4, 5)};
  ASSERT_EQ(mesh->GetFaceCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(mesh->GetFaces()[i] == faces[i]) << i;
}

TEST_F(TerrainLoadTest, DefaultGridFromAFileWrittenByTheTest) {
  const std::string path = testkit::ScratchPath("hills.raw");
  std::vector<unsigned char> bytes(257 * 257);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  testkit::WriteFile(path, bytes);

  TerrainHandle terrain;
  // As a script or the editor would: the "Data" property and the "Load" slot.
  ASSERT_TRUE(terrain->SetPropertyValueByName("Data", path));
  terrain->InvokeVoidSlot("Load");
  Mesh* mesh = terrain->GetMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetVertexCount(), 257 * 257);
  EXPECT_EQ(mesh->GetFaceCount(), 2 * 256 * 256);
  const BoundingBox& box = mesh->GetBoundedObject().GetBoundingBox();
  EXPECT_FLOAT_EQ(box.GetMin().x, -256.0f);
  EXPECT_FLOAT_EQ(box.GetMax().z, 256.0f);
  Vector3 last;
  mesh->GetVertexIterator().PositionAtIndex(257 * 257 - 1, last);
  EXPECT_FLOAT_EQ(last.y, static_cast<float>(bytes.back()) / 255.0f * 30.0f);
  EXPECT_EQ(mesh->GetName().rfind("Terrain_" + path, 0), 0u) << mesh->GetName();
  EXPECT_EQ(MeshManager::GetInstance().MeshWithName(mesh->GetName()), mesh) << "cached by default";
}

struct BadInput {
  const char* what;
  std::function<void(Terrain&)> act;
  std::string message;
};

TEST_F(TerrainLoadTest, BadInputIsRefusedAndLeavesTheTerrainAsItWas) {
  const std::string shortFile = testkit::ScratchPath("short.raw");
  testkit::WriteFile(shortFile, std::vector<unsigned char>(257 * 257 - 1));
  const std::string missing = testkit::ScratchPath("missing.raw");
  const std::string scratch = missing.substr(0, missing.rfind('/'));
  const std::string fifo = testkit::ScratchPath("fifo.raw");
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<unsigned char> sixteen(16);
  const Buffer sixteenBytes(sixteen.data(), 16);
  const BadInput cases[] = {
      {"missing file",
       [&](Terrain& t) {
         t.SetFilename(missing);
         t.SetWidth(257);
         t.SetHeight(257);
         t.Load();
       },
       "Terrain \"ground\": cannot read the height file \"" + missing + "\": No such file or directory"},
      {"file one byte short",
       [&](Terrain& t) {
         t.SetFilename(shortFile);
         t.SetWidth(257);
         t.SetHeight(257);
         t.Load();
       },
       "Terrain \"ground\": the height file \"" + shortFile +
           "\" holds 66048 bytes, but 257 x 257 samples of 1 byte need 66049"},
      // A data path that is not a regular file of the grid's size is refused
      // before anything is read: no endless read, no blocking open.
      {"directory as the data path",
       [&](Terrain& t) {
         t.SetFilename(scratch);
         t.SetWidth(2);
         t.SetHeight(2);
         t.Load();
       },
       "Terrain \"ground\": cannot read the height file \"" + scratch + "\": it is a directory"},
      {"device without end",
       [&](Terrain& t) {
         t.SetFilename("/dev/zero");
         t.SetWidth(2);
         t.SetHeight(2);
         t.Load();
       },
       "Terrain \"ground\": cannot read the height file \"/dev/zero\": not a regular file"},
      {"FIFO nobody writes to",
       [&](Terrain& t) {
         t.SetFilename(fifo);
         t.SetWidth(2);
         t.SetHeight(2);
         t.Load();
       },
       "Terrain \"ground\": cannot read the height file \"" + fifo + "\": not a regular file"},
      {"file longer than the grid",
       [&](Terrain& t) {
         t.SetFilename(shortFile);
         t.SetWidth(16);
         t.SetHeight(16);
         t.Load();
       },
       "Terrain \"ground\": cannot read the height file \"" + shortFile +
           "\": it holds 66048 bytes, more than the 256 allowed"},
      {"buffer too long",
       [&](Terrain& t) {
         t.SetWidth(3);
         t.SetHeight(5);
         t.Load(sixteenBytes);
       },
       "Terrain \"ground\": the height buffer holds 16 bytes, but 3 x 5 samples of 1 byte need 15"},
      {"16-bit buffer too short",
       [&](Terrain& t) {
         t.SetBitsPerPixel(16);
         t.SetWidth(3);
         t.SetHeight(3);
         t.Load(sixteenBytes);
       },
       "Terrain \"ground\": the height buffer holds 16 bytes, but 3 x 3 samples of 2 bytes need 18"},
      {"width 1",
       [&](Terrain& t) {
         t.SetWidth(1);
         t.SetHeight(16);
         t.Load(sixteenBytes);
       },
       "Terrain \"ground\": a grid of 1 x 16 samples is too small; width and height must be at least 2"},
      {"height 0 from rows",
       [&](Terrain& t) {
         t.SetWidth(2);
         t.SetHeight(0);
         t.Load(std::vector<std::vector<float>>{});
       },
       "Terrain \"ground\": a grid of 2 x 0 samples is too small; width and height must be at least 2"},
      {"negative size that multiplies out",
       [&](Terrain& t) {
         t.SetWidth(-4);
         t.SetHeight(-4);
         t.Load(sixteenBytes);
       },
       "Terrain \"ground\": a grid of -4 x -4 samples is too small; width and height must be at least 2"},
      {"more samples than faces can number",
       [&](Terrain& t) {
         t.SetWidth(70000);
         t.SetHeight(70000);
         t.Load(sixteenBytes);
       },
       "Terrain \"ground\": a grid of 70000 x 70000 samples is too large"},
      {"24 bits",
       [&](Terrain& t) {
         t.SetBitsPerPixel(24);
         t.SetWidth(2);
         t.SetHeight(2);
         t.Load(Buffer(sixteen.data(), 12));
       },
       "Terrain \"ground\": a bit depth of 24 is not supported; use 8, 16 or 32"},
      {"block scale 0",
       [&](Terrain& t) {
         t.SetBlockScale(0.0f);
         t.SetWidth(4);
         t.SetHeight(4);
         t.Load(sixteenBytes);
       },
       "Terrain \"ground\": block scale 0 is not a positive number"},
      {"height scale NaN",
       [&](Terrain& t) {
         t.SetHeightScale(std::nanf(""));
         t.SetWidth(4);
         t.SetHeight(4);
         t.Load(sixteenBytes);
       },
       "Terrain \"ground\": height scale nan is not a number"},
      {"too few rows",
       [&](Terrain& t) {
         t.SetWidth(2);
         t.SetHeight(3);
         t.Load({{1.0f, 2.0f}, {3.0f, 4.0f}});
       },
       "Terrain \"ground\": the height array has 2 rows, the grid needs 3"},
      {"a short row",
       [&](Terrain& t) {
         t.SetWidth(2);
         t.SetHeight(2);
         t.Load({{1.0f, 2.0f}, {3.0f}});
       },
       "Terrain \"ground\": row 1 of the height array has 1 values, the grid needs 2"},
  };
  for (const BadInput& c : cases) {
    TerrainHandle terrain;
    terrain->SetInstanceName("ground");
    testkit::LoadGrid(*terrain, testkit::Ramp4x4());
    Mesh* before = terrain->GetMesh();
    const float heightBefore = terrain->GetHeightAt(Vector3(0.5f, 0.0f, 0.0f));
    try {
      c.act(*terrain);
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.GetMessage(), c.message) << c.what;
      // A short source name, not the path of the machine that built the module.
      EXPECT_EQ(e.GetFile(), "plugins/Terrain/Terrain") << c.what;
    }
    EXPECT_EQ(terrain->GetMesh(), before) << c.what;
    EXPECT_EQ(terrain->GetHeightAt(Vector3(0.5f, 0.0f, 0.0f)), heightBefore) << c.what;
  }
}

TEST_F(TerrainLoadTest, AFileThatCannotBeUsedIsReportedOnceNotReadEveryFrame) {
  const std::string path = testkit::ScratchPath("late.raw");
  TerrainHandle terrain;
  terrain->SetWidth(2);
  terrain->SetHeight(2);
  terrain->SetFilename(path);
  RecordingRenderer renderer;
  std::ostringstream reported;
  std::streambuf* standardError = std::cerr.rdbuf(reported.rdbuf());
  terrain->RenderPickable(0.0, renderer, false);
  std::cerr.rdbuf(standardError);
  EXPECT_EQ(reported.str(), "Terrain: cannot read the height file \"" + path + "\": No such file or directory\n");
  EXPECT_EQ(terrain->GetMesh(), nullptr);

  // The file appears, but nothing asked for a reload: the draw leaves it.
  testkit::WriteFile(path, {0, 255, 0, 255});
  terrain->RenderPickable(0.0, renderer, false);
  EXPECT_EQ(terrain->GetMesh(), nullptr);
  EXPECT_EQ(Draws(renderer), 0);

  terrain->SetHeightScale(2.0f);
  terrain->RenderPickable(0.0, renderer, false);
  ASSERT_NE(terrain->GetMesh(), nullptr);
  EXPECT_EQ(Draws(renderer), 1);
  EXPECT_FLOAT_EQ(terrain->GetHeightAt(Vector3(1.0f, 0.0f, -1.0f)), 2.0f);
}

TEST_F(TerrainLoadTest, AParameterChangeRebuildsAtTheNextDrawAndDrawsTheNewGrid) {
  const std::string path = testkit::ScratchPath("grid.raw");
  testkit::WriteFile(path, std::vector<unsigned char>(12, 51));
  TerrainHandle terrain;
  terrain->SetFilename(path);
  terrain->SetWidth(4);
  terrain->SetHeight(3);
  RecordingRenderer renderer;
  terrain->RenderPickable(0.0, renderer, false);
  Mesh* first = terrain->GetMesh();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetVertexCount(), 12);

  terrain->SetWidth(3);
  terrain->SetHeight(4);
  EXPECT_EQ(terrain->GetMesh(), first) << "nothing is rebuilt before the draw";
  renderer.Reset();
  terrain->RenderPickable(0.0, renderer, false);
  Mesh* second = terrain->GetMesh();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->GetBoundedObject().GetBoundingBox().GetMax().x, 2.0f);
  EXPECT_EQ(Draws(renderer), 1);
  EXPECT_NE(first->GetName(), second->GetName());
}

TEST_F(TerrainLoadTest, LoadingRowsClearsThePendingReload) {
  TerrainHandle terrain;
  terrain->SetFilename(testkit::ScratchPath("never-written.raw"));
  terrain->SetWidth(2);
  terrain->SetHeight(2);
  terrain->Load({{1.0f, 1.0f}, {1.0f, 1.0f}});
  RecordingRenderer renderer;
  std::ostringstream reported;
  std::streambuf* standardError = std::cerr.rdbuf(reported.rdbuf());
  terrain->RenderPickable(0.0, renderer, false);
  std::cerr.rdbuf(standardError);
  EXPECT_EQ(reported.str(), "") << "the draw must not try the file";
  EXPECT_EQ(Draws(renderer), 1);
}

TEST_F(TerrainLoadTest, CachedMeshesAreSharedOnlyByIdenticalGrids) {
  const std::string path = testkit::ScratchPath("shared.raw");
  testkit::WriteFile(path, std::vector<unsigned char>(16, 200));
  auto build = [&](TerrainHandle& t, float heightScale) {
    t->SetFilename(path);
    t->SetWidth(4);
    t->SetHeight(4);
    t->SetHeightScale(heightScale);
    t->Load();
    return t->GetMesh();
  };
  TerrainHandle low, high, again;
  Mesh* lowMesh = build(low, 1.0f);
  Mesh* highMesh = build(high, 50.0f);
  ASSERT_TRUE(lowMesh && highMesh);
  EXPECT_NE(lowMesh->GetName(), highMesh->GetName());
  EXPECT_EQ(MeshManager::GetInstance().MeshWithName(lowMesh->GetName()), lowMesh);
  EXPECT_EQ(MeshManager::GetInstance().MeshWithName(highMesh->GetName()), highMesh);
  EXPECT_EQ(build(again, 1.0f)->GetName(), lowMesh->GetName());

  const int registered = MeshManager::GetInstance().Size();
  TerrainHandle rows;
  rows->SetCachesMesh(true);
  testkit::LoadGrid(*rows, testkit::Ramp4x4());
  testkit::LoadGrid(*rows, testkit::Bump4x4());
  EXPECT_EQ(MeshManager::GetInstance().Size(), registered) << "unnamed grids would only pile up";

  TerrainHandle uncached;
  uncached->SetCachesMesh(false);
  Mesh* own = build(uncached, 7.0f);
  EXPECT_EQ(MeshManager::GetInstance().MeshWithName(own->GetName()), nullptr);
}

TEST_F(TerrainLoadTest, AssignmentCopiesTheParametersAndTheCopyBuildsItsOwnGrid) {
  const std::string path = testkit::ScratchPath("copied.raw");
  testkit::WriteFile(path, std::vector<unsigned char>(6, 255));
  TerrainHandle source, target;
  source->SetFilename(path);
  source->SetWidth(3);
  source->SetHeight(2);
  source->SetBitsPerPixel(8);
  source->SetHeightScale(4.0f);
  source->SetBlockScale(0.5f);
  source->Load();
  ASSERT_NE(source->GetMesh(), nullptr);
  SceneItem& asItem = *target;
  asItem = *source;
  EXPECT_EQ(target->GetFilename(), path);
  EXPECT_EQ(target->GetWidth(), 3);
  EXPECT_EQ(target->GetHeight(), 2);
  EXPECT_EQ(target->GetBitsPerPixel(), 8);
  EXPECT_EQ(target->GetHeightScale(), 4.0f);
  EXPECT_EQ(target->GetBlockScale(), 0.5f);
  EXPECT_EQ(target->GetMesh(), nullptr) << "meshes are not copied";
  RecordingRenderer renderer;
  target->RenderPickable(0.0, renderer, false);
  EXPECT_EQ(Draws(renderer), 1) << "the copy reads its file at its first draw";
  EXPECT_FLOAT_EQ(target->GetHeightAt(Vector3(0.0f)), 4.0f);
}

}  // namespace
}  // namespace morvex
