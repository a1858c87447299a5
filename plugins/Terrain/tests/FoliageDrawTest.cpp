// The foliage drawn by the real renderer: billboards under a stock colour on
// a flat terrain, seen by a camera facing them, show that colour at their
// projected centres; an empty fill shows none.
#include "RendererGLTest.h"
#include "support/TerrainTestKit.h"

#include <Landscape/TerrainFoliage.h>

#include <morvex/Billboard.h>
#include <morvex/Camera.h>
#include <morvex/MaterialManager.h>
#include <morvex/SDK.h>

#include <glm/gtc/matrix_transform.hpp>

namespace morvex {
namespace {

SceneItemFactory<TerrainFoliage>& FoliageFactory() {
  static SceneItemFactory<TerrainFoliage> factory(SceneItemType::Extension, "{1E924DA1-BF31-44EC-874F-568B7D6D1C4B}",
                                                  "TerrainFoliage", "Terrain",
                                                  AbstractSceneItemFactory::IsPickableSceneItem);
  return factory;
}

class FoliageDrawTest : public RendererGLTest {
 protected:
  FoliageDrawTest() : RendererGLTest(64, 64) {}
  void SetUp() override {
    RendererGLTest::SetUp();
    SDK& sdk = SDK::GetInstance();
    scene_ = sdk.CreateSceneItem(SceneItemType::Group);
    sdk.SetScene(scene_);
    camera_ = static_cast<Camera*>(sdk.CreateSceneItem(SceneItemType::Camera));
    camera_->SetPosition({0.0f, 1.0f, 12.0f});
    camera_->SetLookAt({0.0f, 1.0f, 0.0f});
    scene_->InsertChildAtIndex(*camera_, -1);
    camera_->SetActive(true);
    camera_->OnSize(Width(), Height());
    // Flat ground at height 0 from -2 to 2 on both axes, all of it in view
    // wherever the fill puts a billboard.
    testkit::LoadGrid(*terrain_, std::vector<std::vector<float>>(5, std::vector<float>(5, 0.0f)), 1.0f, 1.0f);
    foliage_ = static_cast<TerrainFoliage*>(FoliageFactory().Create());
    foliage_->SetTerrain(terrain_.get());
    foliage_->SetBillboardMinHeight(1.0f);
    foliage_->SetBillboardMaxHeight(1.4f);
    foliage_->SetMaterial(MaterialManager::GetInstance().GetStockMaterial(3));
    // Under the camera, so its view is current when the billboards draw.
    camera_->InsertChildAtIndex(*foliage_, -1);
  }
  void TearDown() override {
    SDK::GetInstance().SetScene(nullptr);
    RendererGLTest::TearDown();
  }
  void Frame() {
    Renderer().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    time_ += 16.0;
    SDK::GetInstance().Update(*scene_, time_);
  }
  // The window pixel (y up) showing a world point.
  glm::ivec2 PixelOf(const Vector3& world) const {
    const glm::mat4 projection = glm::perspective(glm::radians(camera_->GetFieldOfView()), 1.0f,
                                                  camera_->GetNearClipPlane(), camera_->GetFarClipPlane());
    const glm::vec3 window =
        glm::project(world, camera_->GetLocalMatrix(), projection,
                     glm::vec4(0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height())));
    return glm::ivec2(static_cast<int>(window.x), static_cast<int>(window.y));
  }

  testkit::TerrainHandle terrain_;
  SceneItem* scene_ = nullptr;
  Camera* camera_ = nullptr;
  TerrainFoliage* foliage_ = nullptr;
  double time_ = 0.0;
};

TEST_F(FoliageDrawTest, BillboardsShowTheirColourAtTheirCentresAndAnEmptyFillShowsNone) {
  const Rgba red{255, 0, 0, 255};
  foliage_->SetBillboardCount(3);
  foliage_->RandomFill();
  ASSERT_EQ(foliage_->GetEmbeddedItemCount(), 3);
  Frame();
  Frame();
  for (int i = 0; i < 3; ++i) {
    const Vector3 centre = static_cast<Billboard*>(foliage_->GetEmbeddedItemAtIndex(i))->GetTransformPosition();
    const glm::ivec2 pixel = PixelOf(centre);
    EXPECT_TRUE(PixelAt(pixel.x, pixel.y).Near(red, 8))
        << "billboard " << i << " at " << pixel.x << ", " << pixel.y << " shows " << PixelAt(pixel.x, pixel.y);
  }
  foliage_->SetBillboardCount(0);
  foliage_->RandomFill();
  Frame();
  EXPECT_EQ(CountPixels(red, 8), 0);
}

}  // namespace
}  // namespace morvex
