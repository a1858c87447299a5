// The terrain foliage: a fill places exactly the asked number of square
// billboards on the ground inside the terrain's world box, each announced;
// settings reach placed billboards only where they should; and the record
// keeps the placements, not the billboards' meshes.
#include "ItemRecords.h"
#include "support/TerrainTestKit.h"

#include <Landscape/TerrainFoliage.h>

#include <morvex/Archive.h>
#include <morvex/Billboard.h>
#include <morvex/BoundedObject.h>
#include <morvex/IODevice.h>
#include <morvex/Exception.h>
#include <morvex/Material.h>
#include <morvex/MaterialManager.h>
#include <morvex/Mesh.h>
#include <morvex/Property.h>
#include <morvex/SceneSerialiser.h>
#include <morvex/Slot.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace morvex {
namespace {

SceneItemFactory<TerrainFoliage>& FoliageFactory() {
  static SceneItemFactory<TerrainFoliage> factory(SceneItemType::Extension, "{1E924DA1-BF31-44EC-874F-568B7D6D1C4B}",
                                                  "TerrainFoliage", "Terrain",
                                                  AbstractSceneItemFactory::IsPickableSceneItem);
  return factory;
}

// Records the items a signal announces.
struct Announced {
  explicit Announced(SceneItem& owner)
      : slot(&owner, "Seen", Delegate1<SceneItem&, void>(this, &Announced::Seen), false) {}
  void Seen(SceneItem& item) { items.push_back(&item); }
  TypedSceneItemSlot<SceneItem&> slot;
  std::vector<SceneItem*> items;
};

Billboard& BillboardAt(const TerrainFoliage& foliage, int index) {
  return *static_cast<Billboard*>(foliage.GetEmbeddedItemAtIndex(index));
}

class TerrainFoliageTest : public testkit::TerrainTest {
 protected:
  void SetUp() override {
    TerrainTest::SetUp();
    SDK::GetInstance().RegisterFactory(testkit::TerrainFactory());
    SDK::GetInstance().RegisterFactory(FoliageFactory());
    // 9 x 9 hills, 4 units a cell: a 32 x 32 area around the origin.
    testkit::LoadGrid(*terrain_, testkit::Hills(9, 9), 4.0f, 3.0f);
    foliage_ = static_cast<TerrainFoliage*>(FoliageFactory().Create());
  }
  void TearDown() override {
    foliage_ = nullptr;
    TerrainTest::TearDown();
  }

  static std::vector<unsigned char> Save(TerrainFoliage& foliage) { return testing::SaveRecord(foliage); }
  // Reads a record into an existing foliage; the owner reads the header.
  static void LoadInto(TerrainFoliage& foliage, const std::vector<unsigned char>& record) {
    EXPECT_EQ(testing::LoadRecordInto(foliage, record), 0);
  }

  testkit::TerrainHandle terrain_;
  RCPtr<TerrainFoliage> foliage_;
};

TEST_F(TerrainFoliageTest, ANewFoliageHasItsDefaultsAndOnlyItsOwnMaps) {
  EXPECT_EQ(foliage_->GetBillboardCount(), 1000);
  EXPECT_EQ(foliage_->GetBillboardMinHeight(), 5.0f);
  EXPECT_EQ(foliage_->GetBillboardMaxHeight(), 10.0f);
  EXPECT_EQ(foliage_->GetBillboardMinUV(), Vector2(0.0f, 0.0f));
  EXPECT_EQ(foliage_->GetBillboardMaxUV(), Vector2(1.0f, 1.0f));
  EXPECT_EQ(foliage_->GetTerrain(), nullptr);
  EXPECT_EQ(foliage_->GetMaterial(), nullptr);
  EXPECT_FALSE(foliage_->HasEmbeddedItems());
  EXPECT_FALSE(foliage_->GetIsSceneManageable());
  EXPECT_TRUE(foliage_->RendersEmbeddedItems());
  const char* const names[] = {"Terrain",  "Billboard Count",   "Billboard Min. Height", "Billboard Max. Height",
                               "Material", "Billboard Min. UV", "Billboard Max. UV"};
  const AbstractProperty::Type types[] = {AbstractProperty::SCENE_ITEM_DERIVED,
                                          AbstractProperty::INT,
                                          AbstractProperty::FLOAT,
                                          AbstractProperty::FLOAT,
                                          AbstractProperty::SCENE_ITEM_DERIVED,
                                          AbstractProperty::VECTOR2,
                                          AbstractProperty::VECTOR2};
  const auto& properties = foliage_->GetProperties();
  ASSERT_EQ(properties.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(properties[i]->GetName(), names[i]);
    EXPECT_EQ(properties[i]->GetType(), types[i]) << names[i];
  }
  auto* material = dynamic_cast<AbstractSceneItemDerivedProperty*>(properties[4]);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetClassId(), "{9281AEBB-E2CF-4adf-AB4B-60187B395414}");
  EXPECT_EQ(material->GetSceneItemType(), SceneItemType::Material);
  ASSERT_NE(foliage_->GetSlotByName("RandomFill"), nullptr);
  EXPECT_EQ(foliage_->GetSlotByName("RandomFill")->GetName(), "RandomFill(void)");
}

TEST_F(TerrainFoliageTest, AFillPlacesSquaresOnTheGroundInsideTheTerrainsBoxAndAnnouncesEach) {
  foliage_->SetTerrain(terrain_.get());
  foliage_->SetBillboardCount(3);
  Announced announced(*foliage_);
  foliage_->onEmbeddedItemAdded_.Connect(&announced.slot);
  foliage_->RandomFill();
  ASSERT_EQ(foliage_->GetEmbeddedItemCount(), 3);
  const BoundingBox& box = terrain_->GetBoundedObjectInWorld()->GetBoundingBox();
  std::vector<SceneItem*> inOrder;
  for (int i = 0; i < 3; ++i) {
    Billboard& billboard = BillboardAt(*foliage_, i);
    inOrder.push_back(&billboard);
    const Vector3 centre = billboard.GetTransformPosition();
    const float size = billboard.GetHeight();
    EXPECT_EQ(billboard.GetWidth(), size);
    EXPECT_GE(size, 5.0f);
    EXPECT_LE(size, 10.0f);
    EXPECT_GE(centre.x, box.GetMin().x);
    EXPECT_LE(centre.x, box.GetMax().x);
    EXPECT_GE(centre.z, box.GetMin().z);
    EXPECT_LE(centre.z, box.GetMax().z);
    EXPECT_NEAR(centre.y, terrain_->GetHeightAt(centre) + 0.5f * size, 1e-4f);
  }
  EXPECT_EQ(announced.items, inOrder);
  EXPECT_EQ(foliage_->GetEmbeddedItemAtIndex(3), nullptr);
  EXPECT_EQ(foliage_->GetEmbeddedItemAtIndex(-1), nullptr);

  const Vector3 first = BillboardAt(*foliage_, 0).GetTransformPosition();
  foliage_->RandomFill();
  ASSERT_EQ(foliage_->GetEmbeddedItemCount(), 3);
  EXPECT_NE(BillboardAt(*foliage_, 0).GetTransformPosition(), first) << "every fill is seeded afresh";

  foliage_->SetBillboardCount(0);
  foliage_->RandomFill();
  EXPECT_EQ(foliage_->GetEmbeddedItemCount(), 0);
  foliage_->SetBillboardCount(3);
  foliage_->SetTerrain(nullptr);
  foliage_->RandomFill();
  EXPECT_EQ(foliage_->GetEmbeddedItemCount(), 0);
}

// A terrain turned a quarter of a right angle has a world box larger than
// its grid: points drawn in the corners have no ground and are drawn again.
TEST_F(TerrainFoliageTest, ATurnedTerrainStillGetsEveryBillboardOnItsGround) {
  terrain_->SetTransformOrientation(glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0)));
  foliage_->SetTerrain(terrain_.get());
  foliage_->SetBillboardCount(200);
  foliage_->RandomFill();
  ASSERT_EQ(foliage_->GetEmbeddedItemCount(), 200);
  for (int i = 0; i < 200; ++i) {
    Billboard& billboard = BillboardAt(*foliage_, i);
    const float ground = terrain_->GetHeightAt(billboard.GetTransformPosition());
    ASSERT_GT(std::fabs(ground - Terrain::InvalidHeight), 1e-6f) << "billboard " << i;
    EXPECT_NEAR(billboard.GetTransformPosition().y, ground + 0.5f * billboard.GetHeight(), 1e-4f);
  }
}

TEST_F(TerrainFoliageTest, TextureCornersAndMaterialReachPlacedBillboardsCountAndHeightsDoNot) {
  foliage_->SetTerrain(terrain_.get());
  foliage_->SetBillboardCount(2);
  foliage_->RandomFill();
  const float size = BillboardAt(*foliage_, 0).GetHeight();
  foliage_->SetPropertyValueByName("Billboard Max. UV", Vector2(0.5f, 0.25f));
  foliage_->SetBillboardMinUV(Vector2(0.125f, 0.0f));
  Material* red = MaterialManager::GetInstance().GetStockMaterial(3);
  foliage_->SetMaterial(red);
  foliage_->SetBillboardCount(7);
  foliage_->SetBillboardMinHeight(1.0f);
  foliage_->SetBillboardMaxHeight(1.0f);
  ASSERT_EQ(foliage_->GetEmbeddedItemCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(BillboardAt(*foliage_, i).GetMaxUV(), Vector2(0.5f, 0.25f));
    EXPECT_EQ(BillboardAt(*foliage_, i).GetMinUV(), Vector2(0.125f, 0.0f));
    EXPECT_EQ(BillboardAt(*foliage_, i).GetMaterial(), red);
  }
  EXPECT_EQ(BillboardAt(*foliage_, 0).GetHeight(), size);
}

TEST_F(TerrainFoliageTest, TheRecordHoldsTheFixedFieldsThenFiveFloatsABillboard) {
  foliage_->SetTerrain(terrain_.get());
  foliage_->SetBillboardCount(2);
  foliage_->SetBillboardMinHeight(2.0f);
  foliage_->SetBillboardMaxHeight(4.0f);
  foliage_->SetBillboardMinUV(Vector2(0.25f, 0.5f));
  foliage_->RandomFill();
  const std::vector<unsigned char> record = Save(*foliage_);

  RCPtr<TerrainFoliage> plain(static_cast<TerrainFoliage*>(FoliageFactory().Create()));
  Buffer baseOut;
  baseOut.Open(IODevice::WriteOnly);
  Archive baseArchive(baseOut);
  plain->SceneItem::Serialize(baseArchive);
  Buffer in(record.data() + baseOut.Size(), static_cast<int>(record.size()) - baseOut.Size());
  in.Open(IODevice::ReadOnly);
  Archive fields(in);
  int32_t terrainId = 0, reservedInt = -1, materialId = 0, count = 0, placed = 0;
  uint8_t reserved1 = 9, reserved2 = 9;
  float values[6];
  fields.ReadInt32(terrainId);
  fields.ReadByte(reserved1);
  fields.ReadByte(reserved2);
  fields.ReadInt32(reservedInt);
  for (float& value : values) fields.ReadFloat(value);
  fields.ReadInt32(materialId);
  fields.ReadInt32(count);
  fields.ReadInt32(placed);
  EXPECT_EQ(terrainId, terrain_->GetId());
  EXPECT_EQ(reserved1, 0);
  EXPECT_EQ(reserved2, 0);
  EXPECT_EQ(reservedInt, 0);
  EXPECT_EQ(std::vector<float>(values, values + 6), (std::vector<float>{2.0f, 4.0f, 0.25f, 0.5f, 1.0f, 1.0f}));
  EXPECT_EQ(materialId, -1);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(placed, 2);
  for (int i = 0; i < 2; ++i) {
    float position[3], width = 0.0f, height = 0.0f;
    for (float& p : position) fields.ReadFloat(p);
    fields.ReadFloat(width);
    fields.ReadFloat(height);
    EXPECT_EQ(Vector3(position[0], position[1], position[2]), BillboardAt(*foliage_, i).GetTransformPosition());
    EXPECT_EQ(width, BillboardAt(*foliage_, i).GetWidth());
    EXPECT_EQ(height, BillboardAt(*foliage_, i).GetHeight());
  }
  EXPECT_EQ(fields.BytesLeft(), 0);
}

// A billboard record written by hand, 3 wide and 4 high, loaded into a
// foliage that has billboards of its own: the record's list replaces them,
// unannounced.
TEST_F(TerrainFoliageTest, LoadingReplacesTheBillboardsAndAnnouncesNone) {
  foliage_->SetTerrain(terrain_.get());
  foliage_->SetBillboardCount(1);
  foliage_->RandomFill();
  std::vector<unsigned char> record = Save(*foliage_);
  // The last five floats are the one billboard: make it 3 x 4 at (1, 2, 3).
  Buffer patch;
  patch.Open(IODevice::WriteOnly);
  Archive patching(patch);
  for (float value : {1.0f, 2.0f, 3.0f, 3.0f, 4.0f}) patching.WriteFloat(value);
  std::copy(patch.GetData(), patch.GetData() + patch.Size(), record.end() - 20);

  RCPtr<TerrainFoliage> loaded(static_cast<TerrainFoliage*>(FoliageFactory().Create()));
  loaded->SetTerrain(terrain_.get());
  loaded->SetBillboardCount(4);
  loaded->RandomFill();
  Announced announced(*loaded);
  loaded->onEmbeddedItemAdded_.Connect(&announced.slot);
  LoadInto(*loaded, record);
  ASSERT_EQ(loaded->GetEmbeddedItemCount(), 1);
  EXPECT_EQ(BillboardAt(*loaded, 0).GetWidth(), 3.0f);
  EXPECT_EQ(BillboardAt(*loaded, 0).GetHeight(), 4.0f);
  EXPECT_EQ(BillboardAt(*loaded, 0).GetTransformPosition(), Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_TRUE(announced.items.empty());
  EXPECT_FALSE(BillboardAt(*loaded, 0).GetMesh()->GetIsSerializable());
}

// A material saved after the foliage in the same scene is found when the
// scene is in, in preference to a live material that has the saved id.
TEST_F(TerrainFoliageTest, ASceneGivesBackTheTerrainAndTheMaterialOfTheSameFile) {
  RCPtr<SceneItem> root(SDK::GetInstance().CreateSceneItem(SceneItemType::Group));
  auto* foliage = static_cast<TerrainFoliage*>(
      SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "", FoliageFactory().GetCLSID()));
  root->InsertChildAtIndex(*foliage, -1);
  auto* terrain =
      SDK::GetInstance().CreateSceneItem(SceneItemType::Extension, "", testkit::TerrainFactory().GetCLSID());
  root->InsertChildAtIndex(*terrain, -1);
  auto* material = static_cast<Material*>(SDK::GetInstance().CreateSceneItem(SceneItemType::Material));
  root->InsertChildAtIndex(*material, -1);
  foliage->SetTerrain(CastSceneItemToTerrain(terrain));
  foliage->SetMaterial(material);

  Buffer out;
  out.Open(IODevice::WriteOnly);
  Archive saving(out);
  SceneSerialiser().SaveScene(*root, saving);
  Buffer in(out.GetData(), out.Size());
  in.Open(IODevice::ReadOnly);
  Archive loading(in);
  RCPtr<SceneItem> loaded(SceneSerialiser().LoadScene(loading));
  ASSERT_TRUE(loaded);
  auto* loadedFoliage = dynamic_cast<TerrainFoliage*>(loaded->GetChildAtIndex(0));
  ASSERT_NE(loadedFoliage, nullptr);
  EXPECT_EQ(loadedFoliage->GetTerrain(), loaded->GetChildAtIndex(1));
  EXPECT_EQ(loadedFoliage->GetMaterial(), loaded->GetChildAtIndex(2));
  EXPECT_NE(loadedFoliage->GetMaterial(), material);
}

TEST_F(TerrainFoliageTest, AShortRecordIsAClearErrorNotAHugeList) {
  std::vector<unsigned char> record = Save(*foliage_);
  // The billboard count field claims a million billboards with none following.
  Buffer patch;
  patch.Open(IODevice::WriteOnly);
  Archive patching(patch);
  patching.WriteInt32(1000000);
  std::copy(patch.GetData(), patch.GetData() + 4, record.end() - 4);
  RCPtr<TerrainFoliage> loaded(static_cast<TerrainFoliage*>(FoliageFactory().Create()));
  Buffer in(record.data(), static_cast<int>(record.size()));
  in.Open(IODevice::ReadOnly);
  Archive archive(in);
  int32_t type = 0;
  std::string clsid;
  archive.ReadInt32(type);
  archive.ReadString(clsid);
  try {
    loaded->Serialize(archive);
    ADD_FAILURE() << "loaded";
  } catch (const Exception& error) {
    EXPECT_EQ(error.GetMessage(), "TerrainFoliage record: 1000000 billboards need 20000000 bytes, 0 are left");
  }
  EXPECT_EQ(loaded->GetEmbeddedItemCount(), 0);
}

}  // namespace
}  // namespace morvex
