#include "GLTest.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

bool Rgba::Near(const Rgba& other, int tolerance) const {
  return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
         std::abs(b - other.b) <= tolerance && std::abs(a - other.a) <= tolerance;
}

Rgba Rgba::FromFloats(float r, float g, float b, float a) {
  auto toByte = [](float value) {
    float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<std::uint8_t>(std::lround(clamped * 255.0f));
  };
  return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

std::ostream& operator<<(std::ostream& out, const Rgba& colour) {
  return out << "rgba(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ", " << int(colour.a)
             << ")";
}

GLTest::GLTest(int width, int height) : width_(width), height_(height) {}

GLTest::~GLTest() = default;

void GLTest::SetUp() {
  try {
    window_ =
        std::make_unique<GLWindow>(width_, height_, ::testing::UnitTest::GetInstance()->current_test_info()->name());
  } catch (const std::exception& error) {
    FAIL() << error.what();
  }
}

void GLTest::TearDown() { window_.reset(); }

Rgba GLTest::PixelAt(int x, int y) const { return Region(x, y, 1, 1).at(0); }

std::vector<Rgba> GLTest::Region(int x, int y, int width, int height) const {
  if (!window_) {
    throw std::logic_error("GLTest: no window (SetUp failed or was not run)");
  }
  std::vector<std::uint8_t> bytes = window_->ReadPixels(x, y, width, height);
  std::vector<Rgba> pixels(bytes.size() / 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
  }
  return pixels;
}

int GLTest::CountPixels(const Rgba& colour, int tolerance) const {
  return CountPixelsIn(0, 0, width_, height_, colour, tolerance);
}

int GLTest::CountPixelsIn(int x, int y, int width, int height, const Rgba& colour, int tolerance) const {
  int count = 0;
  for (const Rgba& pixel : Region(x, y, width, height)) {
    if (pixel.Near(colour, tolerance)) {
      ++count;
    }
  }
  return count;
}

GLint GLTest::GetInteger(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

std::array<GLint, 4> GLTest::GetInteger4(GLenum name) {
  std::array<GLint, 4> values{};
  glGetIntegerv(name, values.data());
  return values;
}

GLfloat GLTest::GetFloat(GLenum name) {
  GLfloat value = 0;
  glGetFloatv(name, &value);
  return value;
}

std::array<GLfloat, 4> GLTest::GetFloat4(GLenum name) {
  std::array<GLfloat, 4> values{};
  glGetFloatv(name, values.data());
  return values;
}

std::array<GLfloat, 16> GLTest::GetMatrix(GLenum name) {
  std::array<GLfloat, 16> values{};
  glGetFloatv(name, values.data());
  return values;
}

bool GLTest::IsEnabled(GLenum capability) { return glIsEnabled(capability) == GL_TRUE; }

std::vector<GLenum> GLTest::TakeGLErrors() {
  std::vector<GLenum> errors;
  // A lost context reports errors forever; a handful is all any test needs.
  for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 32; error = glGetError()) {
    errors.push_back(error);
  }
  return errors;
}
