#include "EffectScene.h"

#include <PostProcessing/PostProcess.h>
#include <morvex/PluginEntry.h>

#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPlugin.h>

namespace screeneffectstest {

const char* const kPassThroughVertexShader =
    "#version 120\n"
    "attribute vec2 v_coord;\n"
    "varying vec2 f_texcoord;\n"
    "void main() {\n"
    "  gl_Position = vec4(v_coord, 0.0, 1.0);\n"
    "  f_texcoord = (v_coord + 1.0) / 2.0;\n"
    "}\n";

const char* const kInvertingFragmentShader =
    "#version 120\n"
    "uniform sampler2D fbo_texture;\n"
    "varying vec2 f_texcoord;\n"
    "void main() {\n"
    "  vec4 c = texture2D(fbo_texture, f_texcoord);\n"
    "  gl_FragColor = vec4(1.0 - c.rgb, 1.0);\n"
    "}\n";

namespace {

const char* const kHalfQuadId = "{5e0c2b1a-7d4f-4c2e-9a61-3b8d0f2e4c71}";

morvex::SceneItemFactory<HalfQuad>& HalfQuadFactory() {
  static morvex::SceneItemFactory<HalfQuad> factory(morvex::SceneItemType::Extension, kHalfQuadId, "HalfQuad", "Tests",
                                                    0);
  return factory;
}

}  // namespace

HalfQuad::HalfQuad(morvex::AbstractSceneItemFactory& factory) : morvex::SceneItem(factory) {}

void HalfQuad::Render(double, morvex::IRenderer&) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor4f(r, g, b, 1.0f);
  glBegin(GL_QUADS);
  glVertex2f(-1.0f, -1.0f);
  glVertex2f(0.0f, -1.0f);
  glVertex2f(0.0f, 1.0f);
  glVertex2f(-1.0f, 1.0f);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

void EffectScene::SetUp() {
  RendererGLTest::SetUp();
  if (HasFatalFailure()) return;
  static bool initialised = false;
  if (!initialised) {
    GetPlugin()->Initialise();
    initialised = true;
  }
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  sdk.RegisterFactory(*GetPlugin()->GetSceneItemFactory(kPostProcessId));
  sdk.RegisterFactory(HalfQuadFactory());
  TakeGLErrors();
}

morvex::RCPtr<morvex::PostProcess> EffectScene::MakeEffect(const std::string& fragmentShader) {
  morvex::RCPtr<morvex::PostProcess> effect = MakePostProcess();
  if (!effect) return effect;
  effect->SetVertexShader(kPassThroughVertexShader);
  effect->SetFragmentShader(fragmentShader);
  effect->InsertChildAtIndex(*morvex::SDK::GetInstance().CreateSceneItem(kHalfQuadId), -1);
  effect->OnSize(Width(), Height());
  return effect;
}

void EffectScene::Build(morvex::PostProcess& effect) {
  effect.Compile();
  effect.Link();
}

void EffectScene::DrawFrame(morvex::SceneItem& scene) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  morvex::SDK::GetInstance().Update(scene, 0.0);
  glFinish();
}

GLint EffectScene::BoundFrameBuffer() { return GetInteger(GL_FRAMEBUFFER_BINDING); }

}  // namespace screeneffectstest
