// The terrain camera: walking with W held over a terrain loaded from a
// 16-bit height file, its eye stays the offset above the ground while the
// view keeps its direction; off the grid and without a terrain it is the
// first-person camera it derives from; the link survives a save and load,
// and a terrain destroyed mid-walk is dropped.
#include "support/TerrainTestKit.h"

#include <Landscape/TerrainCamera.h>

#include <morvex/Archive.h>
#include <morvex/CameraManager.h>
#include <morvex/FirstPersonCamera.h>
#include <morvex/Group.h>
#include <morvex/IODevice.h>
#include <morvex/NullRenderer.h>
#include <morvex/Property.h>
#include <morvex/SceneSerialiser.h>

#include <cmath>
#include <string>
#include <vector>

namespace morvex {
namespace {

SceneItemFactory<TerrainCamera>& CameraFactory() {
  static SceneItemFactory<TerrainCamera> factory(
      SceneItemType::Extension, "{fdc067f1-bdd3-41fe-8b1a-171ffed742ee}", "TerrainCamera", "Terrain",
      AbstractSceneItemFactory::IsBranch | AbstractSceneItemFactory::IsPickableSceneItem);
  return factory;
}

SceneItemFactory<FirstPersonCamera>& PlainCameraFactory() {
  static SceneItemFactory<FirstPersonCamera> factory(SceneItemType::FirstPersonCamera, "plain", "FirstPersonCamera",
                                                     "Test", AbstractSceneItemFactory::IsBranch);
  return factory;
}

// A hill in the middle of a 33 x 33 grid of 16-bit samples, 2 units a cell;
// the grid is centred on the terrain's origin.
std::string WriteHillFile() {
  std::vector<unsigned char> bytes;
  for (int row = 0; row < 33; ++row)
    for (int column = 0; column < 33; ++column) {
      const float d = std::hypot(static_cast<float>(row - 16), static_cast<float>(column - 16));
      const auto sample = static_cast<uint16_t>(65535.0f * std::exp(-d * d / 60.0f));
      bytes.push_back(static_cast<unsigned char>(sample & 0xff));
      bytes.push_back(static_cast<unsigned char>(sample >> 8));
    }
  const std::string path = testkit::ScratchPath("hill.raw");
  testkit::WriteFile(path, bytes);
  return path;
}

class TerrainCameraTest : public testkit::TerrainTest {
 protected:
  void SetUp() override {
    TerrainTest::SetUp();
    SDK::GetInstance().RegisterFactory(testkit::TerrainFactory());
    SDK::GetInstance().RegisterFactory(CameraFactory());
    scene_ = SDK::GetInstance().CreateSceneItem(SceneItemType::Group);
    SDK::GetInstance().SetScene(scene_);
    terrain_ = static_cast<Terrain*>(
        SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "", testkit::TerrainFactory().GetCLSID()));
    terrain_->SetFilename(WriteHillFile());
    terrain_->SetBitsPerPixel(16);
    terrain_->SetWidth(33);
    terrain_->SetHeight(33);
    terrain_->SetBlockScale(2.0f);
    terrain_->SetHeightScale(10.0f);
    terrain_->Load();
    scene_->InsertChildAtIndex(*terrain_, -1);
    camera_ = static_cast<TerrainCamera*>(
        SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "", CameraFactory().GetCLSID()));
    camera_->SetPosition({-20.0f, 0.0f, 0.0f});
    camera_->SetLookAt({-10.0f, 0.0f, 0.0f});
    scene_->InsertChildAtIndex(*camera_, -1);
    camera_->SetActive(true);
  }
  void TearDown() override {
    SDK::GetInstance().SetScene(nullptr);
    TerrainTest::TearDown();
  }

  SceneItem* scene_ = nullptr;
  Terrain* terrain_ = nullptr;
  TerrainCamera* camera_ = nullptr;
};

TEST_F(TerrainCameraTest, ANewCameraHasTheDefaultOffsetAndTheTerrainPropertyAfterTheBases) {
  EXPECT_EQ(camera_->GetHeightOffset(), 1.8f);
  EXPECT_EQ(camera_->GetTerrain(), nullptr);
  const auto& properties = camera_->GetProperties();
  ASSERT_GE(properties.size(), 2u);
  const AbstractProperty& offset = *properties[properties.size() - 2];
  EXPECT_EQ(offset.GetName(), "Height offset");
  EXPECT_EQ(offset.GetType(), AbstractProperty::FLOAT);
  auto* terrain = dynamic_cast<AbstractSceneItemDerivedProperty*>(properties.back());
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->GetName(), "Terrain");
  EXPECT_EQ(terrain->GetType(), AbstractProperty::SCENE_ITEM_DERIVED);
  EXPECT_EQ(terrain->GetClassId(), "{6ad841aa-026d-403e-8d24-180e6333a120}");
  EXPECT_EQ(terrain->GetSceneItemType(), SceneItemType::Extension);
  EXPECT_TRUE(camera_->SetPropertyValueByName("Terrain", static_cast<SceneItem*>(terrain_)));
  EXPECT_EQ(camera_->GetTerrain(), terrain_);
}

TEST_F(TerrainCameraTest, WalkingKeepsTheEyeAboveTheGroundAndTheViewAsItWas) {
  camera_->SetTerrain(terrain_);
  camera_->SetHeightOffset(1.5f);
  CameraManager::GetInstance().SetCaptureInput(true);
  SDK::GetInstance().OnKeyDown(Keyboard::W);
  double time = 0.0;
  SDK::GetInstance().Update(*scene_, time);
  const Vector3 view = camera_->GetLookAt() - camera_->GetPosition();
  float highest = -1e9f;
  for (int frame = 0; frame < 60; ++frame) {
    time += 50.0;
    SDK::GetInstance().Update(*scene_, time);
    const Vector3 eye = camera_->GetPosition();
    EXPECT_NEAR(eye.y, terrain_->GetHeightAt(eye) + 1.5f, 1e-4f) << "frame " << frame;
    const Vector3 now = camera_->GetLookAt() - eye;
    EXPECT_NEAR(glm::length(now - view), 0.0f, 1e-4f) << "frame " << frame;
    highest = std::max(highest, eye.y);
  }
  SDK::GetInstance().OnKeyUp(Keyboard::W);
  // Over the hill's top, about ten units up, and past it.
  EXPECT_GT(highest, 8.0f);
  EXPECT_GT(camera_->GetPosition().x, 0.0f);
}

// The same input and times for a terrain camera and a plain first-person
// camera give the same viewpoint where the terrain has no ground, and
// without a terrain at all.
TEST_F(TerrainCameraTest, OffTheGridAndWithoutATerrainItIsAFirstPersonCamera) {
  for (bool linked : {true, false}) {
    RCPtr<TerrainCamera> walker(static_cast<TerrainCamera*>(CameraFactory().Create()));
    RCPtr<FirstPersonCamera> plain(static_cast<FirstPersonCamera*>(PlainCameraFactory().Create()));
    if (linked) walker->SetTerrain(terrain_);
    for (FirstPersonCamera* camera : {static_cast<FirstPersonCamera*>(walker.get()), plain.get()}) {
      camera->SetPosition({-100.0f, 3.0f, 5.0f});
      camera->SetLookAt({-100.0f, 2.0f, -5.0f});
      camera->OnKeyDown(Keyboard::W);
      camera->OnKeyDown(Keyboard::A);
    }
    NullRenderer renderer;
    for (double time : {0.0, 40.0, 120.0, 250.0}) {
      walker->UpdateViewpoint(time, renderer);
      plain->UpdateViewpoint(time, renderer);
      EXPECT_EQ(walker->GetPosition(), plain->GetPosition()) << (linked ? "off the grid" : "no terrain");
      EXPECT_EQ(walker->GetLookAt(), plain->GetLookAt()) << (linked ? "off the grid" : "no terrain");
    }
    EXPECT_NE(walker->GetPosition(), Vector3(-100.0f, 3.0f, 5.0f));
  }
}

TEST_F(TerrainCameraTest, TheRecordKeepsTheOffsetAndTheLinkToATerrainOnly) {
  camera_->SetTerrain(terrain_);
  camera_->SetHeightOffset(2.5f);
  Buffer out;
  out.Open(IODevice::WriteOnly);
  Archive saving(out);
  camera_->Serialize(saving);
  // The last two fields: the offset and the terrain's id.
  Buffer tail(out.GetData() + out.Size() - 8, 8);
  tail.Open(IODevice::ReadOnly);
  Archive fields(tail);
  float offset = 0.0f;
  int32_t id = 0;
  fields.ReadFloat(offset);
  fields.ReadInt32(id);
  EXPECT_EQ(offset, 2.5f);
  EXPECT_EQ(id, terrain_->GetId());

  RCPtr<SceneItem> group(SDK::GetInstance().CreateSceneItem(SceneItemType::Group));
  const struct {
    const char* what;
    SceneItem* item;
    Terrain* expected;
  } cases[] = {
      {"a terrain", terrain_, terrain_}, {"another class's item", group.get(), nullptr}, {"no item", nullptr, nullptr}};
  for (const auto& c : cases) {
    RCPtr<TerrainCamera> loaded(static_cast<TerrainCamera*>(CameraFactory().Create()));
    Buffer in(out.GetData(), out.Size());
    in.Open(IODevice::ReadOnly);
    Archive loading(in);
    // The header (type and CLSID) is read by whoever owns the record.
    int32_t type = 0;
    std::string clsid;
    loading.ReadInt32(type);
    loading.ReadString(clsid);
    loaded->Serialize(loading);
    EXPECT_EQ(loading.BytesLeft(), 0) << c.what;
    EXPECT_EQ(loaded->GetTerrain(), nullptr) << "the id is not a terrain before the scene is in";
    SceneSerialiser serialiser;
    if (c.item) serialiser.RegisterLoadedItem(terrain_->GetId(), *c.item);
    loaded->OnSceneItemsLoaded(serialiser);
    EXPECT_EQ(loaded->GetTerrain(), c.expected) << c.what;
    EXPECT_EQ(loaded->GetHeightOffset(), 2.5f) << c.what;
  }
}

TEST_F(TerrainCameraTest, ATerrainDestroyedMidWalkIsDropped) {
  camera_->SetTerrain(terrain_);
  SDK::GetInstance().OnKeyDown(Keyboard::W);
  SDK::GetInstance().Update(*scene_, 0.0);
  SDK::GetInstance().Update(*scene_, 50.0);
  const Vector3 before = camera_->GetPosition();
  scene_->RemoveChild(*terrain_, true);
  EXPECT_EQ(camera_->GetTerrain(), nullptr);
  SDK::GetInstance().Update(*scene_, 100.0);
  EXPECT_EQ(camera_->GetPosition().y, before.y) << "the base's walk goes on, level";
}

TEST_F(TerrainCameraTest, AssignmentCopiesTheLinkAndTheOffsetOnlyAsATerrainCamera) {
  camera_->SetTerrain(terrain_);
  camera_->SetHeightOffset(3.0f);
  RCPtr<TerrainCamera> copy(static_cast<TerrainCamera*>(CameraFactory().Create()));
  *copy = *camera_;
  EXPECT_EQ(copy->GetTerrain(), terrain_);
  EXPECT_EQ(copy->GetHeightOffset(), 3.0f);
  RCPtr<TerrainCamera> throughBase(static_cast<TerrainCamera*>(CameraFactory().Create()));
  static_cast<SceneItem&>(*throughBase) = static_cast<const SceneItem&>(*camera_);
  EXPECT_EQ(throughBase->GetTerrain(), nullptr);
  EXPECT_EQ(throughBase->GetHeightOffset(), 1.8f);
  // A copy's link is dropped too when the terrain goes.
  scene_->RemoveChild(*terrain_, true);
  EXPECT_EQ(copy->GetTerrain(), nullptr);
}

// Ground lying at height 0 is ground: the eye stands the offset above it.
TEST_F(TerrainCameraTest, GroundAtHeightZeroIsWalkedOn) {
  testkit::TerrainHandle flat;
  testkit::LoadGrid(*flat, std::vector<std::vector<float>>(5, std::vector<float>(5, 0.0f)));
  camera_->SetTerrain(flat.get());
  camera_->SetPosition({0.5f, 7.0f, 0.5f});
  camera_->SetLookAt({0.5f, 7.0f, -5.0f});
  NullRenderer renderer;
  camera_->UpdateViewpoint(0.0, renderer);
  EXPECT_FLOAT_EQ(camera_->GetPosition().y, 1.8f);
  EXPECT_FLOAT_EQ(camera_->GetLookAt().y, 1.8f);
  camera_->SetTerrain(nullptr);
}

}  // namespace
}  // namespace morvex
