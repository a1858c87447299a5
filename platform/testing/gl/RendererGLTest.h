#pragma once
// GLTest with the OpenGL renderer module loaded by name as the host loads it,
// its renderer made, initialised on the test's window and handed to the SDK.
// The core is reset around each test; the shared meshes, which hold buffers
// of the renderer, go before it. Register with
// `morvex_test(NAME ... GL SOURCES ... LIBS morvex_gltest)` and make the test
// depend on morvexgl.

#include "GLTest.h"

#include <morvex/IRenderer.h>
#include <morvex/ModuleHandle.h>

class RendererGLTest : public GLTest {
 protected:
  using GLTest::GLTest;

  void SetUp() override;
  void TearDown() override;

  morvex::IRenderer& Renderer() { return *renderer_; }

  morvex::IRenderer* renderer_ = nullptr;

 private:
  using EntryFunction = bool (*)(morvex::IRenderer**);
  morvex::ModuleHandle module_;
  EntryFunction destroy_ = nullptr;
};
