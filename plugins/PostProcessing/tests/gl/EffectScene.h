#pragma once
// GL fixture of the screen-effects tests: the renderer fixture with the
// plug-in initialised on its context, and a scene item that draws a known picture.

#include "RendererGLTest.h"
#include "../support/ScreenEffectsTestKit.h"

#include <morvex/IRenderer.h>
#include <morvex/SceneItem.h>

#include <string>

namespace screeneffectstest {

// The picture every pixel test captures: the left half of the window in one
// colour, the right half left at the clear colour (black).
class HalfQuad : public morvex::SceneItem {
 public:
  explicit HalfQuad(morvex::AbstractSceneItemFactory& factory);
  void Render(double time, morvex::IRenderer& renderer) override;
  float r = 1.0f, g = 0.0f, b = 0.0f;
};

// Passes v_coord through and gives the fragment shader the texture
// coordinate of the pixel.
extern const char* const kPassThroughVertexShader;
// Draws 1 - colour of the captured image.
extern const char* const kInvertingFragmentShader;

class EffectScene : public RendererGLTest {
 protected:
  void SetUp() override;

  // A PostProcess with a HalfQuad child, sized to the window.
  morvex::RCPtr<morvex::PostProcess> MakeEffect(const std::string& fragmentShader);
  // Compiles and links the item's pair.
  static void Build(morvex::PostProcess& effect);
  // One frame of the SDK with the item as the scene, finished.
  void DrawFrame(morvex::SceneItem& scene);
  static GLint BoundFrameBuffer();
};

}  // namespace screeneffectstest
