// Mesh data, layout, iteration, compilation, drawing through a renderer, line tests and records.
#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/Mesh.h>
#include <morvex/SDK.h>

#include <RecordingRenderer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace morvex;

namespace {

Vertex At(VertexType type, const Vector3& position, const Vector3& uvw = Vector3(0.0f)) {
  return Vertex(type, position, Vector3(0, 0, 1), Vector3(1, 0, 0), uvw);
}

// Two triangles making the square 0..1 at height z, facing +z, appended to the mesh.
void AddSquare(Mesh& mesh, float z) {
  const unsigned first = static_cast<unsigned>(mesh.GetVertexCount());
  mesh.Attach(At(VTX_XYZ_NORM, {0, 0, z}));
  mesh.Attach(At(VTX_XYZ_NORM, {1, 0, z}));
  mesh.Attach(At(VTX_XYZ_NORM, {1, 1, z}));
  mesh.Attach(At(VTX_XYZ_NORM, {0, 1, z}));
  mesh.Attach(Face(first, first + 1, first + 2));
  mesh.Attach(Face(first, first + 2, first + 3));
}

// A mesh on the heap with one reference, released by the test.
struct MeshFixture : ::testing::Test {
  void SetUp() override { mesh->AddRef(); }
  void TearDown() override {
    mesh->Release();
    SDK::GetInstance().SetRenderer(nullptr);
  }
  Mesh* mesh = new Mesh;
};

using MeshData = MeshFixture;
using MeshDrawing = MeshFixture;
using MeshRecord = MeshFixture;

TEST_F(MeshData, IteratorsReadTheUnionLayout) {
  mesh->Attach(At(VTX_XYZ_NORM_UVW, {1, 2, 3}, {0.25f, 0.75f, 0.5f}));
  mesh->Attach(At(VTX_XYZ_UVW, {4, 5, 6}, {1, 0, 0}));
  mesh->Attach(At(VTX_XYZ, {7, 8, 9}));
  mesh->Attach(Face(0, 1, 2));
  EXPECT_FALSE(mesh->IsCompiled());

  VertexIterator vertices = mesh->GetVertexIterator();
  ASSERT_EQ(3, vertices.Count());
  const Vertex first = vertices.Next();
  EXPECT_EQ(VTX_XYZ_NORM_UVW, first.Type()) << "every vertex carries the union of the masks";
  EXPECT_EQ(Vector3(1, 2, 3), first.Position());
  EXPECT_EQ(Vector3(0, 0, 1), first.Normal());
  EXPECT_EQ(Vector3(0.25f, 0.75f, 0.0f), first.UVW()) << "texture sets are laid out as two floats";
  EXPECT_EQ(Vector3(4, 5, 6), vertices.Next().Position());
  EXPECT_EQ(Vector3(7, 8, 9), vertices.Next().Position());
  EXPECT_EQ(Vertex(), vertices.Next()) << "past the end";
  vertices.Reset();
  EXPECT_EQ(Vector3(1, 2, 3), vertices.Next().Position());

  EXPECT_EQ(Vertex(), vertices.AtIndex(3));
  EXPECT_EQ(Vertex(), vertices.AtIndex(-1));
  Vector3 position(-1.0f);
  vertices.PositionAtIndex(5, position);
  EXPECT_EQ(Vector3(-1.0f), position);
  vertices.PositionAtIndex(1, position);
  EXPECT_EQ(Vector3(4, 5, 6), position);
  const float* data = vertices.Data();
  ASSERT_NE(nullptr, data);
  EXPECT_EQ(9.0f, data[8]) << "positions are packed x y z from the start";

  FaceIterator faces = mesh->GetFaceIterator();
  ASSERT_EQ(1, faces.Count());
  EXPECT_EQ(Face(0, 1, 2), faces.AtIndex(0));
  EXPECT_EQ(2u, faces.Data()[2]);
  EXPECT_EQ(Face(0, 1, 2), faces.Next());
  EXPECT_EQ(Face(), faces.Next());
  EXPECT_EQ(Face(), faces.AtIndex(1));
}

TEST_F(MeshData, MasksAreKeptAsGivenAndSelectTheSetsLaidOut) {
  Vertex vertex;
  vertex.Type() = 44;  // written through the reference, as scripts do
  EXPECT_EQ(44, vertex.Type());

  const struct {
    const char* name;
    VertexType mask;
    VertexType readBack;  // the attributes laid out, positions always among them
    bool normal, colour, uvw2, uvw3;
  } cases[] = {
      {"second set (22 = 16 | colour | normal)", VTX_UVW2, 23, true, true, true, false},
      {"third set (50 = 32 | 16 | normal)", VTX_UVW3, 51, true, false, true, true},
      {"position and colour", VTX_XYZ_RGB, 5, false, true, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Mesh local;
    Vertex v(k.mask, {1, 2, 3}, {0, 1, 0}, {0.5f, 0.5f, 0.5f}, {0.1f, 0.2f, 0});
    v.UVW2(Vector3(0.3f, 0.4f, 0));
    v.UVW3(Vector3(0.6f, 0.7f, 0));
    local.Attach(v);
    EXPECT_EQ(k.mask, local.GetVertices().front().Type());
    const Vertex read = local.GetVertexIterator().AtIndex(0);
    EXPECT_EQ(k.readBack, read.Type());
    EXPECT_EQ(Vector3(1, 2, 3), read.Position()) << "positions are always laid out";
    EXPECT_EQ(k.normal ? Vector3(0, 1, 0) : Vector3(0.0f), read.Normal());
    EXPECT_EQ(k.colour ? Vector3(0.5f) : Vector3(0.0f), read.Colour());
    EXPECT_EQ(k.uvw2 ? Vector3(0.3f, 0.4f, 0) : Vector3(0.0f), read.UVW2());
    EXPECT_EQ(k.uvw3 ? Vector3(0.6f, 0.7f, 0) : Vector3(0.0f), read.UVW3());
    EXPECT_EQ(Vector3(0.0f), read.UVW()) << "no first set in these masks";
  }
}

TEST_F(MeshData, IteratorsOutliveChangesAndTheMesh) {
  AddSquare(*mesh, 0.0f);
  VertexIterator before = mesh->GetVertexIterator();
  FaceIterator facesBefore = mesh->GetFaceIterator();
  AddSquare(*mesh, 1.0f);
  EXPECT_EQ(8, mesh->GetVertexIterator().Count());
  EXPECT_EQ(4, before.Count()) << "an iterator keeps reading what it was given";

  mesh->Release();
  mesh = new Mesh;
  mesh->AddRef();
  EXPECT_EQ(Vector3(1, 1, 0), before.AtIndex(2).Position());
  EXPECT_EQ(Face(0, 2, 3), facesBefore.AtIndex(1));
  VertexIterator copy = before;
  EXPECT_EQ(4, copy.Count());
}

TEST_F(MeshData, EmptyMeshHasEmptyIteratorsAndBounds) {
  EXPECT_EQ(0, mesh->GetVertexIterator().Count());
  EXPECT_EQ(nullptr, mesh->GetVertexIterator().Data());
  EXPECT_EQ(nullptr, mesh->GetFaceIterator().Data());
  EXPECT_EQ(0.0f, mesh->GetBoundedObject().GetBoundingSphere().Radius());
}

TEST_F(MeshData, CompileComputesBoundsAndRefusesMissingVertices) {
  mesh->Attach(At(VTX_XYZ, {0, 0, 0}));
  mesh->Attach(At(VTX_XYZ, {2, 0, 0}));
  mesh->Attach(At(VTX_XYZ, {0, 4, 0}));
  mesh->Attach(Face(0, 1, 2));
  mesh->Compile(true, false);
  EXPECT_TRUE(mesh->IsCompiled());
  const BoundedObject& bounds = mesh->GetBoundedObject();
  EXPECT_EQ(Vector3(0, 0, 0), bounds.GetBoundingBox().GetMin());
  EXPECT_EQ(Vector3(2, 4, 0), bounds.GetBoundingBox().GetMax());
  EXPECT_EQ(Vector3(1, 2, 0), bounds.GetBoundingSphere().Center());
  EXPECT_FLOAT_EQ(std::sqrt(5.0f), bounds.GetBoundingSphere().Radius());

  mesh->Attach(At(VTX_XYZ, {-6, 0, 0}));
  EXPECT_FALSE(mesh->IsCompiled());
  EXPECT_EQ(Vector3(-6, 0, 0), mesh->GetBoundedObject().GetBoundingBox().GetMin()) << "bounds follow changes";

  mesh->Attach(Face(0, 1, 9));
  try {
    mesh->Compile(true, false);
    FAIL() << "a face naming vertex 9 of 4 must not compile";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.GetMessage().find("uses vertex 9"));
  }
  EXPECT_FALSE(mesh->IsCompiled());
}

TEST_F(MeshData, LineTestFindsTheNearestFace) {
  AddSquare(*mesh, 0.0f);
  AddSquare(*mesh, -2.0f);
  mesh->Attach(Face(0, 1, 40));  // ignored: names a vertex the mesh lacks
  Vector3 hit(9.0f);
  ASSERT_TRUE(mesh->LineTest({0.5f, 0.25f, 5}, {0.5f, 0.25f, -5}, hit));
  EXPECT_EQ(Vector3(0.5f, 0.25f, 0), hit);
  ASSERT_TRUE(mesh->LineTest({0.5f, 0.25f, -5}, {0.5f, 0.25f, 5}, hit));
  EXPECT_EQ(Vector3(0.5f, 0.25f, -2), hit);
  ASSERT_TRUE(mesh->LineTest({0.5f, 0.25f, -1}, {0.5f, 0.25f, -5}, hit)) << "starting between the squares";
  EXPECT_EQ(Vector3(0.5f, 0.25f, -2), hit);

  hit = Vector3(9.0f);
  EXPECT_FALSE(mesh->LineTest({2, 2, 5}, {2, 2, -5}, hit));
  EXPECT_FALSE(mesh->LineTest({0.5f, 0.5f, 5}, {0.5f, 0.5f, 1}, hit));
  EXPECT_EQ(Vector3(9.0f), hit) << "a miss leaves the hit alone";
}

TEST_F(MeshDrawing, RenderMakesBuffersOnceAndDrawsIndicesAfterAttributes) {
  RecordingRenderer renderer;
  AddSquare(*mesh, 0.0f);
  mesh->Render(renderer);
  const std::vector<std::string> firstFrame = {
      "CreateVertexBuffer",
      "VertexBuffer.Create(attributes)",
      "CreateVertexBuffer",
      "VertexBuffer.Create(indices)",
      "VertexBuffer.Bind(attributes)",
      "VertexBuffer.EnableClientState(attributes)",
      "VertexBuffer.Render(attributes)",
      "VertexBuffer.Render(indices)",
      "VertexBuffer.DisableClientState(attributes)",
  };
  EXPECT_EQ(firstFrame, renderer.calls);
  EXPECT_TRUE(mesh->IsCompiled());

  renderer.Reset();
  mesh->Render(renderer);
  EXPECT_EQ(0, renderer.Count("CreateVertexBuffer")) << "unchanged meshes reuse their buffers";
  EXPECT_EQ(1, renderer.Count("VertexBuffer.Render(indices)"));

  renderer.Reset();
  AddSquare(*mesh, 1.0f);
  mesh->Render(renderer);
  EXPECT_EQ(2, renderer.Count("CreateVertexBuffer")) << "a changed mesh is laid out again";

  RecordingRenderer other;
  mesh->Render(other);
  EXPECT_EQ(2, other.Count("CreateVertexBuffer")) << "buffers of one renderer are not drawn by another";
}

TEST_F(MeshDrawing, CompileMakesBuffersWithTheSdkRenderer) {
  RecordingRenderer renderer;
  SDK::GetInstance().SetRenderer(&renderer);
  AddSquare(*mesh, 0.0f);
  mesh->Compile(false, true);
  EXPECT_EQ(2, renderer.Count("CreateVertexBuffer"));
  mesh->Render(renderer);
  EXPECT_EQ(2, renderer.Count("CreateVertexBuffer"));
  EXPECT_EQ(1, renderer.Count("VertexBuffer.Render(indices)"));

  SDK::GetInstance().SetRenderer(nullptr);
  mesh->Compile(true, true);  // the SDK's null renderer: memory buffers, nothing drawn
  EXPECT_TRUE(mesh->IsCompiled());
}

// A renderer whose vertex buffers count how many of them are alive.
class CountingRenderer : public RecordingRenderer {
 public:
  class Buffer : public MemoryVertexBuffer {
   public:
    explicit Buffer(int& live) : live_(live) { ++live_; }
    ~Buffer() override { --live_; }

   private:
    int& live_;
  };
  VertexBuffer* CreateVertexBuffer() override { return new Buffer(live); }
  int live = 0;
};

TEST_F(MeshDrawing, ChangingTheSdkRendererReleasesItsBuffersOnly) {
  // A renderer module is unloaded after the SDK lets go of it; buffers it made must not outlive that.
  CountingRenderer leaving, staying;
  Mesh* other = new Mesh();
  other->AddRef();
  AddSquare(*mesh, 0.0f);
  AddSquare(*other, 0.0f);
  SDK::GetInstance().SetRenderer(&leaving);
  mesh->Compile(true, true);
  other->Render(staying);
  ASSERT_EQ(2, leaving.live);
  ASSERT_EQ(2, staying.live);

  SDK::GetInstance().SetRenderer(nullptr);
  EXPECT_EQ(0, leaving.live);
  EXPECT_EQ(2, staying.live) << "another renderer's buffers stay";

  mesh->Render(leaving);
  EXPECT_EQ(2, leaving.live) << "the next draw makes new buffers";
  other->Release();
  EXPECT_EQ(0, staying.live);
  Mesh::ReleaseRendererBuffers(leaving);
  EXPECT_EQ(0, leaving.live);
}

TEST_F(MeshDrawing, MeshesWithoutTrianglesDrawNothing) {
  RecordingRenderer renderer;
  mesh->Render(renderer);
  mesh->Attach(At(VTX_XYZ, {0, 0, 0}));
  mesh->Render(renderer);
  EXPECT_TRUE(renderer.calls.empty());
}

std::vector<unsigned char> Save(Mesh& mesh) {
  Buffer device;
  device.Open(IODevice::WriteOnly);
  Archive archive(device);
  mesh.Serialize(archive);
  return std::vector<unsigned char>(device.GetData(), device.GetData() + device.Size());
}

void Load(Mesh& mesh, const std::vector<unsigned char>& bytes) {
  Buffer device(bytes.data(), static_cast<int>(bytes.size()));
  device.Open(IODevice::ReadOnly);
  Archive archive(device);
  mesh.Serialize(archive);
}

TEST_F(MeshRecord, SaveLoadSaveIsByteIdentical) {
  mesh->SetName("Square");
  AddSquare(*mesh, 3.0f);
  Vertex odd = At(VTX_UVW3, {5, 5, 5}, {0.1f, 0.2f, 0.3f});
  odd.UVW2(Vector3(7, 8, 9));
  mesh->Attach(odd);
  const std::vector<unsigned char> saved = Save(*mesh);

  Mesh loaded;
  Load(loaded, saved);
  EXPECT_EQ("Square", loaded.GetName());
  EXPECT_EQ(mesh->GetVertices(), loaded.GetVertices());
  EXPECT_EQ(mesh->GetFaces(), loaded.GetFaces());
  EXPECT_EQ(saved, Save(loaded));
}

TEST_F(MeshRecord, BadRecordsAreRefusedAndLeaveTheMesh) {
  Mesh source;
  source.SetName("Tri");
  source.Attach(At(VTX_XYZ, {0, 0, 0}));
  source.Attach(Face(0, 0, 0));
  const std::vector<unsigned char> good = Save(source);
  // name (4 + 3), vertex count (4), one vertex (1 + 6 * 12), face count (4), one face (12)
  ASSERT_EQ(100u, good.size());

  // Each bad record is the good one with an int32 overwritten, or cut short.
  const struct {
    const char* name;
    size_t at;
    int32_t value;
    size_t length;
  } bad[] = {
      {"negative vertex count", 7, -1, 100},
      {"negative face count", 84, -3, 100},
      {"face naming a missing vertex", 92, 1, 100},
      {"vertex count beyond the data", 7, 1000000, 100},
      {"cut short", 0, 3, 95},
  };
  AddSquare(*mesh, 0.0f);
  mesh->SetName("Kept");
  for (const auto& k : bad) {
    SCOPED_TRACE(k.name);
    Buffer device(good.data(), static_cast<int>(k.length));
    for (int i = 0; i < 4; ++i) device.GetData()[k.at + i] = static_cast<unsigned char>(k.value >> (8 * i));
    device.Open(IODevice::ReadOnly);
    Archive archive(device);
    EXPECT_THROW(mesh->Serialize(archive), Exception);
    EXPECT_EQ("Kept", mesh->GetName());
    EXPECT_EQ(4, mesh->GetVertexCount());
    EXPECT_EQ(2, mesh->GetFaceCount());
  }
}

TEST_F(MeshData, ChangeCountMovesWithTheVerticesAndFacesOnly) {
  Mesh other;
  AddSquare(other, 2.0f);
  const std::vector<unsigned char> record = Save(other);
  const struct {
    const char* what;
    std::function<void()> step;
    bool changes;
  } steps[] = {
      {"attach a vertex",
       [&] {
         mesh->Attach(At(VTX_XYZ, {0, 0, 0}));
       },
       true},
      {"attach a face", [&] { mesh->Attach(Face(0, 0, 0)); }, true},
      {"compile", [&] { mesh->Compile(true, false); }, false},
      {"name", [&] { mesh->SetName("Renamed"); }, false},
      {"read", [&] { static_cast<void>(mesh->GetVertexIterator().Count()); }, false},
      {"save", [&] { Save(*mesh); }, false},
      {"clear", [&] { mesh->Clear(); }, true},
      {"assign", [&] { *mesh = other; }, true},
      {"load", [&] { Load(*mesh, record); }, true},
  };
  for (const auto& s : steps) {
    const unsigned long long before = mesh->GetChangeCount();
    s.step();
    EXPECT_EQ(mesh->GetChangeCount() != before, s.changes) << s.what;
  }
}

TEST_F(MeshData, ClearDropsEverything) {
  AddSquare(*mesh, 0.0f);
  mesh->Compile(true, false);
  mesh->Clear();
  EXPECT_EQ(0, mesh->GetVertexCount());
  EXPECT_EQ(0, mesh->GetFaceCount());
  EXPECT_FALSE(mesh->IsCompiled());
  EXPECT_EQ(0, mesh->GetFaceIterator().Count());
}

}  // namespace
