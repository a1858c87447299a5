#pragma once
// GoogleTest fixture for tests that draw with real GL: every test gets a
// fresh window and context (so no state leaks between tests) and helpers to
// read pixels and GL state back. No display is a test failure, never a skip.
// Another size: derive and pass it, `MyTest() : GLTest(128, 32) {}`; register
// with `morvex_test(NAME ... GL SOURCES ... LIBS morvex_gltest)`.

#include "GLWindow.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  bool operator==(const Rgba& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
  bool operator!=(const Rgba& other) const { return !(*this == other); }
  // True when every channel differs by at most tolerance.
  bool Near(const Rgba& other, int tolerance) const;
  // A colour given as GL floats in [0, 1], rounded as GL stores them.
  static Rgba FromFloats(float r, float g, float b, float a = 1.0f);
};

std::ostream& operator<<(std::ostream& out, const Rgba& colour);

class GLTest : public ::testing::Test {
 protected:
  explicit GLTest(int width = 64, int height = 64);
  ~GLTest() override;

  void SetUp() override;
  void TearDown() override;

  GLWindow& Window() { return *window_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Pixels of the back buffer (or the bound read framebuffer); x, y with
  // y growing upwards from the bottom row, as in GL.
  Rgba PixelAt(int x, int y) const;
  // Row-major, bottom row first.
  std::vector<Rgba> Region(int x, int y, int width, int height) const;
  std::vector<Rgba> Frame() const { return Region(0, 0, width_, height_); }
  int CountPixels(const Rgba& colour, int tolerance = 0) const;
  int CountPixelsIn(int x, int y, int width, int height, const Rgba& colour, int tolerance = 0) const;

  // GL state, read back with glGet*.
  static GLint GetInteger(GLenum name);
  static std::array<GLint, 4> GetInteger4(GLenum name);
  static GLfloat GetFloat(GLenum name);
  static std::array<GLfloat, 4> GetFloat4(GLenum name);
  // Column-major, as GL returns GL_MODELVIEW_MATRIX and GL_PROJECTION_MATRIX.
  static std::array<GLfloat, 16> GetMatrix(GLenum name);
  static bool IsEnabled(GLenum capability);
  // Every pending GL error, oldest first; empty when there is none.
  static std::vector<GLenum> TakeGLErrors();

 private:
  int width_;
  int height_;
  std::unique_ptr<GLWindow> window_;
};
