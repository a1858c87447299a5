// Colour picking, unprojection and occlusion queries, checked against what GL drew.
#include "RendererTestKit.h"

#include <morvex/Exception.h>

#include <glm/gtc/type_ptr.hpp>

namespace morvexgltest {
namespace {

class PickingTest : public RendererTest {
 protected:
  // Fills one GL row (0 = bottom) with a colour, through the scissor.
  void FillRow(int row, float r, float g, float b) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, row, Width(), 1);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
};

TEST_F(PickingTest, ColourUnderAScreenPositionIsTheNumberDrawnThere) {
  const struct {
    int colour;
    int expected;
  } cases[] = {{0x123456, 0x123456}, {0x7F000001, 0x000001}, {0xFFFFFF, 0xFFFFFF}, {0, 0}};
  for (const auto& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer->SetColorUB(c.colour);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    EXPECT_EQ(renderer->GetColorAtScreenLocation(5, 7), c.expected) << std::hex << c.colour;
  }
}

TEST_F(PickingTest, ScreenRowsCountFromTheTopAndStayInsideTheViewport) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  FillRow(Height() - 1, 1, 0, 0);  // top row red
  FillRow(0, 0, 0, 1);             // bottom row blue
  FillRow(Height() - 2, 0, 1, 0);  // second row from the top green
  EXPECT_EQ(renderer->GetColorAtScreenLocation(10, 0), 0x0000FF);
  EXPECT_EQ(renderer->GetColorAtScreenLocation(10, 1), 0x00FF00);
  EXPECT_EQ(renderer->GetColorAtScreenLocation(10, Height() - 1), 0xFF0000);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{10, -1}, {10, Height()}, {-1, 0}, {Width(), 0}}) {
    EXPECT_EQ(renderer->GetColorAtScreenLocation(x, y), 0) << x << ", " << y;
  }
}

TEST_F(PickingTest, PickingByColourFindsTheItemUnderThePixel) {
  // Three items side by side in normalised device coordinates, one behind a transparent one.
  TestPickable& left = scene->AddItem("left", nullptr, 0.0f, log);
  TestPickable& middle = scene->AddItem("middle", &scene->AddMaterial("m", false), 0.0f, log);
  TestPickable& right = scene->AddItem("right", nullptr, 0.0f, log);
  const float rects[3][4] = {{-1.0f, -1.0f, -0.4f, 1.0f}, {-0.3f, -1.0f, 0.3f, 1.0f}, {0.4f, -1.0f, 1.0f, 1.0f}};
  TestPickable* items[] = {&left, &middle, &right};
  for (int i = 0; i < 3; ++i) {
    std::copy(rects[i], rects[i] + 4, items[i]->rect);
    renderer->AttachToRenderStream(*items[i]);
  }
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  renderer->Flip();

  const auto itemAt = [&](int x, int y) -> morvex::PickableSceneItem* {
    const int id = renderer->GetColorAtScreenLocation(x, y);
    for (TestPickable* item : items) {
      if (item->GetId() == id) {
        return item;
      }
    }
    return nullptr;
  };
  EXPECT_EQ(itemAt(5, 30), &left);
  EXPECT_EQ(itemAt(32, 2), &middle);
  EXPECT_EQ(itemAt(60, 61), &right);
  // Between the items only the clear colour is under the pixel.
  EXPECT_EQ(itemAt(20, 30), nullptr);
}

TEST_F(PickingTest, UnprojectMapsScreenAndDepthBackToObjectSpace) {
  // Identity matrices: object space is normalised device space.
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  glBegin(GL_QUADS);  // depth 0.5 over the left half
  glVertex3f(-1, -1, 0);
  glVertex3f(0, -1, 0);
  glVertex3f(0, 1, 0);
  glVertex3f(-1, 1, 0);
  glEnd();
  const float w = static_cast<float>(Width());
  const float h = static_cast<float>(Height());
  const struct {
    int x, y;
    float depth;
    float z;  // expected object z
  } cases[] = {
      {16, 16, 0.5f, 0.0f},  {16, 16, 0.0f, -1.0f}, {48, 8, 1.0f, 1.0f},  {16, 16, -1.0f, 0.0f},
      {48, 16, -1.0f, 1.0f}, {16, 40, 2.0f, 0.0f},  {16, 0, -1.0f, 0.0f},  // the top screen row reads a pixel inside
                                                                           // the window
  };
  for (const auto& c : cases) {
    const morvex::Vector3 p = renderer->Unproject(c.x, c.y, c.depth);
    EXPECT_NEAR(p.x, 2.0f * c.x / w - 1.0f, 1e-5f) << c.x << ", " << c.y << " at " << c.depth;
    EXPECT_NEAR(p.y, 2.0f * (h - c.y) / h - 1.0f, 1e-5f) << c.x << ", " << c.y << " at " << c.depth;
    EXPECT_NEAR(p.z, c.z, 1e-5f) << c.x << ", " << c.y << " at " << c.depth;
  }
  EXPECT_FLOAT_EQ(GetFloat(GL_DEPTH_SCALE), 1.0f);
  EXPECT_FLOAT_EQ(GetFloat(GL_DEPTH_BIAS), 0.0f);
}

TEST_F(PickingTest, UnprojectThroughASingularProjectionThrows) {
  glMatrixMode(GL_PROJECTION);
  const morvex::Matrix4 zero(0.0f);
  glLoadMatrixf(glm::value_ptr(zero));
  glMatrixMode(GL_MODELVIEW);
  try {
    renderer->Unproject(3, 4, 0.5f);
    ADD_FAILURE() << "no exception";
  } catch (const morvex::Exception& error) {
    EXPECT_EQ(error.GetFile(), "renderers\\opengl\\OpenGLRenderer");
    EXPECT_EQ(error.GetLine(), 1375);
    EXPECT_EQ(error.GetMessage(), "Couldn't unproject point");
  }
}

TEST_F(PickingTest, OcclusionQueryCountsTheSamplesDrawn) {
  const unsigned int query = renderer->CreateOcclusionQuery();
  ASSERT_NE(query, 0u);
  glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
  renderer->BeginOcclusionQuery(query);
  glBegin(GL_QUADS);  // the left half of the window
  glVertex2f(-1, -1);
  glVertex2f(0, -1);
  glVertex2f(0, 1);
  glVertex2f(-1, 1);
  glEnd();
  renderer->EndOcclusionQuery();
  glFinish();
  EXPECT_EQ(renderer->GetOcclusionQueryResult(query, morvex::IRenderer::QueryResultAvailable), 1);
  EXPECT_EQ(renderer->GetOcclusionQueryResult(query, morvex::IRenderer::QueryResult), Width() * Height() / 2);
  EXPECT_TRUE(glIsQuery(query));
  renderer->DestroyOcclusionQuery(query);
  EXPECT_FALSE(glIsQuery(query));
}

}  // namespace
}  // namespace morvexgltest
