// The saved record: the field layout, a round trip through a scene file, the
// cached mesh adopted by name, and a terrain whose mesh is not registered
// (a fresh process) rebuilding from its file instead of staying empty.
#include "ItemRecords.h"
#include "support/TerrainTestKit.h"

#include <RecordingRenderer.h>

#include <morvex/Archive.h>
#include <morvex/Face.h>
#include <morvex/IODevice.h>
#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>
#include <morvex/Property.h>
#include <morvex/SDK.h>
#include <morvex/SceneSerialiser.h>
#include <morvex/Slot.h>

#include <cstdio>
#include <memory>

namespace morvex {
namespace {

using testkit::TerrainHandle;

class TerrainRecordTest : public testkit::TerrainTest {
 protected:
  void SetUp() override {
    TerrainTest::SetUp();
    SDK::GetInstance().RegisterFactory(testkit::TerrainFactory());
    root_ = SDK::GetInstance().CreateSceneItem(SceneItemType::Group);
    root_->AddRef();
  }
  void TearDown() override {
    root_->Release();
    TerrainTest::TearDown();
  }

  Terrain& AddTerrain() {
    SceneItem* item =
        SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "", testkit::TerrainFactory().GetCLSID());
    root_->InsertChildAtIndex(*item, -1);
    return *CastSceneItemToTerrain(item);
  }

  static std::vector<unsigned char> Save(const SceneItem& root) { return testing::SaveScene(root); }

  // The loaded root, held until the test ends.
  SceneItem& Load(const std::vector<unsigned char>& bytes) {
    loaded_.reset(new Holder(testing::LoadScene(bytes)));
    return *loaded_->item;
  }

  static Terrain& FirstTerrain(SceneItem& root) {
    Terrain* terrain = dynamic_cast<Terrain*>(root.GetChildAtIndex(0));
    EXPECT_NE(terrain, nullptr);
    return *terrain;
  }

  struct Holder {
    explicit Holder(SceneItem* i) : item(i) { item->AddRef(); }
    ~Holder() { item->Release(); }
    SceneItem* item;
  };

  SceneItem* root_ = nullptr;
  std::unique_ptr<Holder> loaded_;
};

TEST_F(TerrainRecordTest, FieldsFollowThePickableRecordInTheirOrder) {
  TerrainHandle terrain;
  terrain->SetFilename("hills.raw");
  terrain->SetBitsPerPixel(16);
  terrain->SetWidth(65);
  terrain->SetHeight(33);
  terrain->SetHeightScale(12.5f);
  terrain->SetBlockScale(0.25f);
  Buffer out;
  out.Open(IODevice::WriteOnly);
  Archive archive(out);
  terrain->Serialize(archive);

  TerrainHandle base;
  Buffer baseOut;
  baseOut.Open(IODevice::WriteOnly);
  Archive baseArchive(baseOut);
  base->PickableSceneItem::Serialize(baseArchive);

  Buffer in(out.GetData() + baseOut.Size(), out.Size() - baseOut.Size());
  in.Open(IODevice::ReadOnly);
  Archive fields(in);
  std::string filename, meshName = "untouched";
  int32_t bits = 0, width = 0, height = 0;
  float heightScale = 0.0f, blockScale = 0.0f;
  fields.ReadString(filename);
  fields.ReadInt32(bits);
  fields.ReadInt32(width);
  fields.ReadInt32(height);
  fields.ReadFloat(heightScale);
  fields.ReadFloat(blockScale);
  int32_t meshNameLength = -1;
  fields.ReadInt32(meshNameLength);
  EXPECT_EQ(filename, "hills.raw");
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(width, 65);
  EXPECT_EQ(height, 33);
  EXPECT_EQ(heightScale, 12.5f);
  EXPECT_EQ(blockScale, 0.25f);
  EXPECT_EQ(meshNameLength, 0) << "no mesh yet";
  EXPECT_EQ(fields.BytesLeft(), 0);
}

TEST_F(TerrainRecordTest, ACachedMeshComesBackByNameWithoutReadingTheFile) {
  const std::string path = testkit::ScratchPath("saved.raw");
  testkit::WriteFile(path, {0, 64, 128, 255, 0, 64, 128, 255, 10, 20, 30, 40});
  Terrain& terrain = AddTerrain();
  terrain.SetInstanceName("ground");
  terrain.SetFilename(path);
  terrain.SetWidth(4);
  terrain.SetHeight(3);
  terrain.SetHeightScale(8.0f);
  terrain.SetBlockScale(1.5f);
  terrain.SetTransformPosition(Vector3(1.0f, 2.0f, 3.0f));
  terrain.Load();
  Mesh* mesh = terrain.GetMesh();
  const std::vector<unsigned char> saved = Save(*root_);
  // The file is gone: only the registered mesh can give the grid back.
  std::remove(path.c_str());

  Terrain& loaded = FirstTerrain(Load(saved));
  EXPECT_NE(&loaded, &terrain);
  EXPECT_EQ(loaded.GetInstanceName(), "ground");
  EXPECT_EQ(loaded.GetFilename(), path);
  EXPECT_EQ(loaded.GetWidth(), 4);
  EXPECT_EQ(loaded.GetHeight(), 3);
  EXPECT_EQ(loaded.GetHeightScale(), 8.0f);
  EXPECT_EQ(loaded.GetBlockScale(), 1.5f);
  EXPECT_EQ(loaded.GetMesh(), mesh);
  const Vector3 onGround(1.0f - 2.25f, 0.0f, 3.0f - 1.5f);
  EXPECT_EQ(loaded.GetHeightAt(onGround), terrain.GetHeightAt(onGround)) << "the transform came back too";
  RecordingRenderer renderer;
  loaded.RenderPickable(0.0, renderer, false);
  EXPECT_EQ(loaded.GetMesh(), mesh) << "no reload from the vanished file";
  EXPECT_EQ(Save(*loaded_->item), saved) << "saved again byte for byte";
}

// A scene may hold, under the grid's name, a mesh that is no plain grid (here
// each row is shifted along x): the queries still read that mesh's vertices.
TEST_F(TerrainRecordTest, AMeshThatIsNoPlainGridIsQueriedThroughItsVertices) {
  const std::string path = testkit::ScratchPath("sheared.raw");
  testkit::WriteFile(path, std::vector<unsigned char>(12, 0));
  Terrain& terrain = AddTerrain();
  terrain.SetFilename(path);
  terrain.SetWidth(4);
  terrain.SetHeight(3);
  terrain.Load();
  const std::string name = terrain.GetMesh()->GetName();
  const std::vector<unsigned char> saved = Save(*root_);

  MeshManager::GetInstance().ResetForTests();
  Mesh* sheared = new Mesh();
  Vertex vertex;
  vertex.Type(VTX_XYZ_UVW);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      // Height c. The record's block scale is 2, so the lattice puts column c at
      // x = 2 c - 3, and the height read there is (x + 3) / 2 whatever the shift.
      vertex.Position(Vector3(static_cast<float>(c) - 1.5f + 0.3f * static_cast<float>(r), static_cast<float>(c),
                              static_cast<float>(r) - 1.0f));
      sheared->Attach(vertex);
    }
  }
  Face face;
  for (unsigned r = 0; r < 2; ++r) {
    for (unsigned c = 0; c < 3; ++c) {
      const unsigned e = r * 4 + c;
      face.Init(e, e + 5, e + 1);
      sheared->Attach(face);
      face.Init(e, e + 4, e + 5);
      sheared->Attach(face);
    }
  }
  sheared->SetName(name);
  sheared->Compile(true, false);
  MeshManager::GetInstance().Add(sheared);

  Terrain& loaded = FirstTerrain(Load(saved));
  ASSERT_EQ(loaded.GetMesh(), sheared);
  EXPECT_NEAR(loaded.GetHeightAt(Vector3(0.2f, 0.0f, 0.4f)), 1.6f, 1e-5f);
  EXPECT_NEAR(loaded.GetHeightAt(Vector3(-1.1f, 0.0f, -0.6f)), 0.95f, 1e-5f);
  const struct {
    Vector3 from, to;
  } segments[] = {
      {{1.6f, 9.0f, 0.8f}, {1.6f, -9.0f, 0.8f}},   // over the shifted last row, beyond the lattice
      {{-1.5f, 3.0f, 0.2f}, {1.8f, 0.5f, -0.3f}},  // long and shallow
      {{-1.45f, 9.0f, -1.0f}, {-1.45f, -9.0f, -1.0f}},
  };
  for (const auto& s : segments) {
    Vector3 walked(-7.0f), everyTriangle(-7.0f);
    const bool hit = sheared->LineTest(s.from, s.to, everyTriangle);
    EXPECT_EQ(loaded.LineTest(s.from, s.to, walked), hit) << s.from.x;
    EXPECT_NEAR(glm::length(walked - everyTriangle), 0.0f, 1e-5f) << s.from.x;
  }
}

TEST_F(TerrainRecordTest, AnUnregisteredMeshIsRebuiltFromTheFile) {
  const std::string path = testkit::ScratchPath("fresh.raw");
  testkit::WriteFile(path, {0, 255, 255, 0});
  Terrain& terrain = AddTerrain();
  terrain.SetFilename(path);
  terrain.SetWidth(2);
  terrain.SetHeight(2);
  terrain.Load();
  ASSERT_NE(terrain.GetMesh(), nullptr);
  const std::vector<unsigned char> saved = Save(*root_);
  // As in a new process: nothing registered.
  MeshManager::GetInstance().ResetForTests();

  Terrain& loaded = FirstTerrain(Load(saved));
  EXPECT_EQ(loaded.GetMesh(), nullptr);
  RecordingRenderer renderer;
  loaded.RenderPickable(0.0, renderer, false);
  ASSERT_NE(loaded.GetMesh(), nullptr);
  EXPECT_FLOAT_EQ(loaded.GetHeightAt(Vector3(1.0f, 0.0f, -1.0f)), 30.0f);
}

TEST_F(TerrainRecordTest, AGridFromRowsIsSavedWithoutAMeshName) {
  Terrain& terrain = AddTerrain();
  testkit::LoadGrid(terrain, testkit::Ramp4x4());
  ASSERT_NE(terrain.GetMesh(), nullptr);
  Terrain& loaded = FirstTerrain(Load(Save(*root_)));
  EXPECT_EQ(loaded.GetMesh(), nullptr);
  EXPECT_EQ(loaded.GetWidth(), 4);
  RecordingRenderer renderer;
  loaded.RenderPickable(0.0, renderer, false);
  EXPECT_EQ(loaded.GetMesh(), nullptr) << "no file to read";
}

TEST_F(TerrainRecordTest, AGridAwaitingItsRebuildIsNotSavedUnderTheOldName) {
  const std::string path = testkit::ScratchPath("changed.raw");
  testkit::WriteFile(path, std::vector<unsigned char>(9, 100));
  Terrain& terrain = AddTerrain();
  terrain.SetFilename(path);
  terrain.SetWidth(2);
  terrain.SetHeight(2);
  testkit::WriteFile(path, std::vector<unsigned char>(4, 100));
  terrain.Load();
  ASSERT_NE(terrain.GetMesh(), nullptr);
  testkit::WriteFile(path, std::vector<unsigned char>(9, 100));
  terrain.SetWidth(3);
  terrain.SetHeight(3);
  Terrain& loaded = FirstTerrain(Load(Save(*root_)));
  RecordingRenderer renderer;
  loaded.RenderPickable(0.0, renderer, false);
  ASSERT_NE(loaded.GetMesh(), nullptr);
  EXPECT_EQ(loaded.GetMesh()->GetVertexCount(), 9);
}

TEST_F(TerrainRecordTest, PropertiesAndTheLoadSlot) {
  TerrainHandle terrain;
  const struct {
    const char* name;
    AbstractProperty::Type type;
  } added[] = {
      {"Data", AbstractProperty::FILE_PATH},
      {"Width", AbstractProperty::INT},
      {"Height", AbstractProperty::INT},
      {"BitDepth", AbstractProperty::INT},
      {"HeightScale", AbstractProperty::FLOAT},
      {"BlockScale", AbstractProperty::FLOAT},
      {"Material", AbstractProperty::SCENE_ITEM_DERIVED},
  };
  PROPERTIES& properties = terrain->GetProperties();
  ASSERT_GE(properties.size(), 7u);
  const size_t first = properties.size() - 7;
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(properties[first + i]->GetName(), added[i].name);
    EXPECT_EQ(properties[first + i]->GetType(), added[i].type) << added[i].name;
  }
  auto* data = dynamic_cast<FilePathProperty*>(properties[first]);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetFilter(), "Heightmaps (*.raw)");
  auto* material = dynamic_cast<AbstractSceneItemDerivedProperty*>(properties[first + 6]);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetClassId(), "{9281AEBB-E2CF-4adf-AB4B-60187B395414}");
  EXPECT_EQ(material->GetSceneItemType(), SceneItemType::Material);

  ASSERT_TRUE(terrain->SetPropertyValueByName("Width", 17));
  ASSERT_TRUE(terrain->SetPropertyValueByName("BlockScale", 0.5f));
  ASSERT_TRUE(terrain->SetPropertyValueByName("BitDepth", 16));
  EXPECT_EQ(terrain->GetWidth(), 17);
  EXPECT_EQ(terrain->GetBlockScale(), 0.5f);
  EXPECT_EQ(terrain->GetBitsPerPixel(), 16);

  AbstractSlot* load = terrain->GetSlotByName("Load");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(load->GetType(), AbstractProperty::Void);
  EXPECT_FALSE(load->GetIsSystemSlot());
}

}  // namespace
}  // namespace morvex
