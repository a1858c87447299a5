// A saved scene with pickable items, a camera and a material loads back with
// the items' material references pointing at the loaded material, and saves
// again byte for byte.
#include "CoreTest.h"
#include "ItemRecords.h"

#include <morvex/Archive.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/Camera.h>
#include <morvex/IODevice.h>
#include <morvex/Material.h>
#include <morvex/SDK.h>
#include <morvex/SceneSerialiser.h>
#include <morvex/SphereSceneItem.h>

#include <gtest/gtest.h>

#include <vector>

using namespace morvex;

namespace {

using morvex::testing::LoadScene;
using morvex::testing::SaveScene;

class PickableSceneFileTest : public morvex::testing::CoreTest {
 protected:
  SceneItem* Create(SceneItemType type) {
    SceneItem* item = SDK::GetInstance().CreateSceneItem(type);
    EXPECT_NE(item, nullptr);
    return item;
  }
};

}  // namespace

TEST_F(PickableSceneFileTest, MaterialReferencesFollowTheLoadedMaterialWhereverItIsSaved) {
  SceneItem* root = Create(SceneItemType::Group);
  ASSERT_NE(root, nullptr);
  root->AddRef();
  auto* before = dynamic_cast<BoxSceneItem*>(Create(SceneItemType::BoxSceneItem));
  auto* material = dynamic_cast<Material*>(Create(SceneItemType::Material));
  auto* camera = dynamic_cast<Camera*>(Create(SceneItemType::Camera));
  auto* after = dynamic_cast<SphereSceneItem*>(Create(SceneItemType::Sphere));
  ASSERT_TRUE(before && material && camera && after);
  material->SetIsTransparent(true);
  camera->SetPosition(Vector3(0.0f, 2.0f, 10.0f));
  before->SetMaterial(material);
  before->SetTransformPosition(Vector3(-1.0f, 0.0f, 0.0f));
  after->SetMaterial(material);
  after->SetRadius(3.0f);
  // The first box is saved before the material it uses, the sphere after it.
  root->InsertChildAtIndex(*before, -1);
  root->InsertChildAtIndex(*material, -1);
  root->InsertChildAtIndex(*camera, -1);
  root->InsertChildAtIndex(*after, -1);
  const std::vector<unsigned char> saved = SaveScene(*root);

  SceneItem* loaded = LoadScene(saved);
  ASSERT_NE(loaded, nullptr);
  loaded->AddRef();
  ASSERT_EQ(loaded->GetChildCount(), 4);
  auto* loadedBefore = dynamic_cast<BoxSceneItem*>(loaded->GetChildAtIndex(0));
  auto* loadedMaterial = dynamic_cast<Material*>(loaded->GetChildAtIndex(1));
  auto* loadedAfter = dynamic_cast<SphereSceneItem*>(loaded->GetChildAtIndex(3));
  ASSERT_TRUE(loadedBefore && loadedMaterial && loadedAfter);
  EXPECT_NE(loadedMaterial, material);
  EXPECT_EQ(loadedBefore->GetMaterial(), loadedMaterial);
  EXPECT_EQ(loadedAfter->GetMaterial(), loadedMaterial);
  EXPECT_TRUE(loadedAfter->GetIsTransparent());
  EXPECT_EQ(loadedBefore->GetTransformPosition(), Vector3(-1.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(loadedAfter->GetRadius(), 3.0f);

  EXPECT_EQ(SaveScene(*loaded), saved);
  loaded->Release();
  root->Release();
}
