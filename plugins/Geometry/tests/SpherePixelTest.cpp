// A sphere drawn by the OpenGL renderer module through its render queue:
// the pixels it covers follow its radius and transform, and its lit shading
// is brightest where its normals face the light, at the centre.
#include "GLTest.h"
#include "support/GeometryTestKit.h"

#include <Geometry/Sphere.h>

#include <morvex/IRenderer.h>
#include <morvex/MeshManager.h>
#include <morvex/SDK.h>
#include <morvex/Transform.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace geotest;

namespace {

using EntryFunction = bool (*)(morvex::IRenderer**);

class SpherePixelTest : public GLTest {
 protected:
  void SetUp() override {
    GLTest::SetUp();
    const char* libDir = std::getenv("MORVEX_LIB_DIR");
    ASSERT_NE(libDir, nullptr);
    module_ = dlopen((std::string(libDir) + "/morvexgl.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    create_ = reinterpret_cast<EntryFunction>(dlsym(module_, "CreateInstance"));
    destroy_ = reinterpret_cast<EntryFunction>(dlsym(module_, "DeleteInstance"));
    ASSERT_NE(create_, nullptr);
    ASSERT_NE(destroy_, nullptr);
    ASSERT_TRUE(create_(&renderer_));
    renderer_->Init(reinterpret_cast<morvex::HWND>(Window().NativeWindow()),
                    morvex::Rectangle{0, 0, Width(), Height()});
    morvex::SDK::GetInstance().SetRenderer(renderer_);
    morvex::MeshManager::GetInstance().ResetForTests();
  }

  void TearDown() override {
    // The shared meshes hold buffers of this renderer: they go first.
    morvex::MeshManager::GetInstance().ResetForTests();
    if (renderer_) {
      morvex::SDK::GetInstance().SetRenderer(nullptr);
      destroy_(&renderer_);
    }
    if (module_) dlclose(module_);
    GLTest::TearDown();
  }

  // A unit of item space spans 16 pixels: [-2, 2] on both axes of the
  // 64 x 64 window, looking down -Z. One white directional light shines
  // from the viewer.
  void SetUpView() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2.0, 2.0, -2.0, 2.0, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat towardsViewer[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  void* module_ = nullptr;
  EntryFunction create_ = nullptr;
  EntryFunction destroy_ = nullptr;
  morvex::IRenderer* renderer_ = nullptr;
};

struct PixelCase {
  const char* label;
  float radius;
  morvex::Vector3 position;
  float centreX, centreY, radiusInPixels;  // window pixels, y up
};

TEST_F(SpherePixelTest, ASphereCoversTheDiscOfItsRadiusAroundItsPosition) {
  const std::vector<PixelCase> cases = {
      {"unit sphere at the origin", 1.0f, {0.0f, 0.0f, 0.0f}, 32.0f, 32.0f, 16.0f},
      {"small sphere moved left and up", 0.5f, {-1.0f, 0.5f, 0.0f}, 16.0f, 40.0f, 8.0f},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.label);
    SetUpView();
    auto sphere = MakeItem(SphereId);
    sphere->SetPropertyValueByName("Radius", c.radius);
    sphere->SetPropertyValueByName("Slices", 48);
    sphere->SetPropertyValueByName("Stacks", 24);
    sphere->SetPropertyValueByName("Transform",
                                   morvex::Transform(c.position, morvex::Quaternion(), morvex::Vector3(1.0f)));
    sphere->RenderEnqueue(0.0, *renderer_);
    renderer_->Flip();
    glFinish();
    EXPECT_TRUE(TakeGLErrors().empty());

    const Rgba background = Rgba::FromFloats(0.0f, 0.0f, 0.0f, 1.0f);
    int wrongInside = 0, wrongOutside = 0;
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        const float d = std::hypot(x + 0.5f - c.centreX, y + 0.5f - c.centreY);
        const Rgba pixel = PixelAt(x, y);
        if (d < c.radiusInPixels - 1.5f && pixel.Near(background, 2)) ++wrongInside;
        if (d > c.radiusInPixels + 1.5f && !pixel.Near(background, 2)) ++wrongOutside;
      }
    }
    EXPECT_EQ(wrongInside, 0) << "pixels inside the sphere's outline left undrawn";
    EXPECT_EQ(wrongOutside, 0) << "pixels outside the sphere's outline drawn";

    // Facing the light, the centre takes the full diffuse 0.8; near the
    // outline the normals turn away and the shading darkens.
    const Rgba centre = PixelAt(static_cast<int>(c.centreX), static_cast<int>(c.centreY));
    const Rgba nearRim = PixelAt(static_cast<int>(c.centreX + c.radiusInPixels - 2.5f), static_cast<int>(c.centreY));
    EXPECT_TRUE(centre.Near(Rgba::FromFloats(0.8f, 0.8f, 0.8f), 12)) << centre;
    EXPECT_LT(nearRim.r + 40, centre.r) << "rim " << nearRim << ", centre " << centre;
  }
}

}  // namespace
