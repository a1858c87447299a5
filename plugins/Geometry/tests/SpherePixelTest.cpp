// A sphere drawn by the OpenGL renderer module through its render queue:
// the pixels it covers follow its radius and transform, and its lit shading
// is brightest where its normals face the light, at the centre.
#include "RendererGLTest.h"
#include "support/GeometryTestKit.h"

#include <Geometry/Sphere.h>

#include <morvex/IRenderer.h>
#include <morvex/MeshManager.h>
#include <morvex/SDK.h>
#include <morvex/Transform.h>

#include <cmath>
#include <string>
#include <vector>

using namespace geometrytest;

namespace {

class SpherePixelTest : public RendererGLTest {
 protected:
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
    auto sphere = MakeItem(kSphereId);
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
