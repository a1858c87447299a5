// The GL fixture itself: what other modules' GL tests build on must read
// back exactly what GL drew, in the right place and orientation.

#include "GLTest.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

// Non-square, so that a swapped width and height or a flipped row order shows.
class GLFixtureTest : public GLTest {
 protected:
  GLFixtureTest() : GLTest(40, 24) {}
};

TEST_F(GLFixtureTest, ContextIsCurrentCompatibilityProfileWithWindowSizedViewport) {
  ASSERT_NE(glGetString(GL_VERSION), nullptr);
  EXPECT_EQ(GetInteger4(GL_VIEWPORT), (std::array<GLint, 4>{0, 0, 40, 24}));
  // A core profile would refuse the fixed-function matrix stack.
  GLint profile = GetInteger(GL_CONTEXT_PROFILE_MASK);
  EXPECT_EQ(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(1.0f, 2.0f, 3.0f);
  auto matrix = GetMatrix(GL_MODELVIEW_MATRIX);
  EXPECT_FLOAT_EQ(matrix[12], 1.0f);
  EXPECT_FLOAT_EQ(matrix[13], 2.0f);
  EXPECT_FLOAT_EQ(matrix[14], 3.0f);
  EXPECT_TRUE(TakeGLErrors().empty());
  // GLEW is loaded: an extension entry point is there.
  EXPECT_NE(glGenFramebuffers, nullptr);
}

TEST_F(GLFixtureTest, ClearColourIsReadBackEverywhere) {
  glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const Rgba expected = Rgba::FromFloats(0.2f, 0.4f, 0.6f);
  EXPECT_EQ(expected, (Rgba{51, 102, 153, 255}));
  EXPECT_EQ(CountPixels(expected), 40 * 24);
  EXPECT_EQ(PixelAt(0, 0), expected);
  EXPECT_EQ(PixelAt(39, 23), expected);
  EXPECT_EQ(GetFloat4(GL_COLOR_CLEAR_VALUE), (std::array<GLfloat, 4>{0.2f, 0.4f, 0.6f, 1.0f}));
}

TEST_F(GLFixtureTest, ScissoredClearLandsWhereYGrowsUpwards) {
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 10, 4);  // the bottom-left corner
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(30, 20, 10, 4);  // the top-right corner
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  struct Case {
    int x, y;
    Rgba colour;
  };
  const Case cases[] = {
      {0, 0, kRed},     {9, 3, kRed},     {10, 3, kBlue},  {9, 4, kBlue},
      {30, 20, kGreen}, {39, 23, kGreen}, {29, 23, kBlue}, {39, 19, kBlue},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PixelAt(c.x, c.y), c.colour) << "at " << c.x << "," << c.y;
  }
  EXPECT_EQ(CountPixels(kRed), 40);
  EXPECT_EQ(CountPixels(kGreen), 40);
  EXPECT_EQ(CountPixelsIn(0, 0, 20, 24, kRed), 40);
  EXPECT_EQ(CountPixelsIn(20, 0, 20, 24, kRed), 0);

  // The region is row-major with the bottom row first.
  std::vector<Rgba> region = Region(8, 2, 4, 3);
  ASSERT_EQ(region.size(), 12u);
  EXPECT_EQ(region[0], kRed);   // (8, 2)
  EXPECT_EQ(region[2], kBlue);  // (10, 2)
  EXPECT_EQ(region[4], kRed);   // (8, 3)
  EXPECT_EQ(region[8], kBlue);  // (8, 4)
}

TEST_F(GLFixtureTest, FixedFunctionDrawingIsReadBack) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(0, 1, 0);
  glBegin(GL_QUADS);  // the right half of the window
  glVertex2f(0, -1);
  glVertex2f(1, -1);
  glVertex2f(1, 1);
  glVertex2f(0, 1);
  glEnd();
  EXPECT_EQ(CountPixelsIn(20, 0, 20, 24, kGreen), 20 * 24);
  EXPECT_EQ(CountPixelsIn(0, 0, 20, 24, Rgba{0, 0, 0, 255}), 20 * 24);
}

TEST_F(GLFixtureTest, ReadingPixelsLeavesPixelStateAlone) {
  glPixelStorei(GL_PACK_ALIGNMENT, 8);
  glReadBuffer(GL_FRONT);
  glClear(GL_COLOR_BUFFER_BIT);
  PixelAt(1, 1);
  EXPECT_EQ(GetInteger(GL_PACK_ALIGNMENT), 8);
  EXPECT_EQ(GetInteger(GL_READ_BUFFER), GL_FRONT);
  EXPECT_TRUE(TakeGLErrors().empty());
}

TEST_F(GLFixtureTest, ReadsTheBoundFramebufferWhenOneIsBound) {
  GLuint texture = 0, framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(PixelAt(7, 7), kRed);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(PixelAt(7, 7), kBlue);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  EXPECT_TRUE(TakeGLErrors().empty());
}

TEST(GLWindowTest, WithoutADisplayConstructionFailsNamingTheDisplay) {
  const char* saved = std::getenv("DISPLAY");
  std::string savedDisplay = saved ? saved : "";
  setenv("DISPLAY", ":4077", 1);
  try {
    GLWindow window(8, 8);
    ADD_FAILURE() << "a window opened on a display that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(":4077"), std::string::npos) << error.what();
  }
  if (saved) {
    setenv("DISPLAY", savedDisplay.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

TEST(GLWindowTest, RejectsANonPositiveSize) {
  EXPECT_THROW(GLWindow(0, 8), std::runtime_error);
  EXPECT_THROW(GLWindow(8, -1), std::runtime_error);
}

TEST(GLWindowTest, TwoWindowsKeepTheirOwnContexts) {
  GLWindow first(16, 16);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLWindow second(16, 16);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  auto rgba = [](const std::vector<std::uint8_t>& bytes) { return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]}; };
  EXPECT_EQ(rgba(second.ReadPixels(3, 3, 1, 1)), kGreen);
  first.MakeCurrent();
  EXPECT_EQ(rgba(first.ReadPixels(3, 3, 1, 1)), kRed);
}

}  // namespace
