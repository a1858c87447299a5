// The off-screen framebuffer of a PostProcess on real GL: made by the first
// window size, resized by later ones, refused sizes and failures leave the
// window's framebuffer bound, and the item's passes bind only what they use.
#include "gl/EffectScene.h"

#include <PostProcessing/PostProcess.h>

#include <morvex/Exception.h>
#include <morvex/SDK.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace screeneffectstest;

namespace {

class PostProcessPassTest : public EffectScene {
 protected:
  static std::pair<GLint, GLint> TextureSize(GLuint texture) {
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, 0);
    return {width, height};
  }
  static std::pair<GLint, GLint> RenderBufferSize(GLuint renderBuffer) {
    GLint width = 0, height = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, renderBuffer);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return {width, height};
  }
};

TEST_F(PostProcessPassTest, TheFirstSizeMakesACompleteFramebufferAndLaterOnesResizeIt) {
  auto effect = MakePostProcess();
  EXPECT_EQ(effect->GetFrameBuffer(), 0u);
  effect->OnSize(40, 24);
  const GLuint fbo = effect->GetFrameBuffer(), texture = effect->GetColourTexture();
  const GLuint depth = effect->GetDepthRenderBuffer();
  ASSERT_NE(fbo, 0u);
  EXPECT_TRUE(glIsFramebuffer(fbo));
  EXPECT_TRUE(glIsTexture(texture));
  EXPECT_TRUE(glIsRenderbuffer(depth));
  EXPECT_EQ(BoundFrameBuffer(), 0);
  EXPECT_EQ(TextureSize(texture), std::make_pair(40, 24));
  EXPECT_EQ(RenderBufferSize(depth), std::make_pair(40, 24));

  glBindTexture(GL_TEXTURE_2D, texture);
  GLint value = 0;
  const std::vector<std::pair<GLenum, GLint>> parameters = {
      {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
      {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE},
      {GL_TEXTURE_MIN_FILTER, GL_LINEAR},
      {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
  };
  for (const auto& p : parameters) {
    glGetTexParameteriv(GL_TEXTURE_2D, p.first, &value);
    EXPECT_EQ(value, p.second) << std::hex << p.first;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  effect->OnSize(Width(), Height());
  EXPECT_EQ(effect->GetFrameBuffer(), fbo);
  EXPECT_EQ(effect->GetColourTexture(), texture);
  EXPECT_EQ(effect->GetDepthRenderBuffer(), depth);
  EXPECT_EQ(TextureSize(texture), std::make_pair(Width(), Height()));
  EXPECT_EQ(RenderBufferSize(depth), std::make_pair(Width(), Height()));
  EXPECT_TRUE(TakeGLErrors().empty());

  effect = nullptr;
  EXPECT_FALSE(glIsFramebuffer(fbo));
  EXPECT_FALSE(glIsTexture(texture));
  EXPECT_FALSE(glIsRenderbuffer(depth));
}

// A minimised window reports a size without pixels; that must neither throw
// out of the window event nor spoil buffers made earlier.
TEST_F(PostProcessPassTest, SizesWithoutPixelsAreIgnored) {
  const std::vector<std::pair<int, int>> sizes = {{0, 0}, {0, 32}, {32, 0}, {-5, 10}};
  auto effect = MakePostProcess();
  for (const auto& size : sizes) {
    EXPECT_NO_THROW(effect->OnSize(size.first, size.second)) << size.first << " x " << size.second;
  }
  EXPECT_EQ(effect->GetFrameBuffer(), 0u);

  effect->OnSize(32, 16);
  for (const auto& size : sizes) {
    EXPECT_NO_THROW(morvex::SDK::GetInstance().OnSize(size.first, size.second));
    EXPECT_NO_THROW(effect->OnSize(size.first, size.second));
  }
  EXPECT_EQ(TextureSize(effect->GetColourTexture()), std::make_pair(32, 16));
  EXPECT_TRUE(TakeGLErrors().empty());
}

TEST_F(PostProcessPassTest, AFramebufferThatCannotBeCompletedLeavesTheWindowsBound) {
  auto effect = MakePostProcess();
  const int tooWide = GetInteger(GL_MAX_TEXTURE_SIZE) + 1;
  try {
    effect->OnSize(tooWide, 8);
    FAIL() << "an incomplete framebuffer gave no exception";
  } catch (const morvex::Exception& e) {
    EXPECT_EQ(e.GetMessage(), "PostProcessingEffect: Failed to create framebuffer");
    EXPECT_EQ(e.GetFile(), "plugins\\PostProcessing\\PostProcess");
    EXPECT_EQ(e.GetLine(), 205);
  }
  TakeGLErrors();
  EXPECT_EQ(BoundFrameBuffer(), 0);
  EXPECT_EQ(effect->GetFrameBuffer(), 0u);

  // The next size starts afresh and succeeds.
  effect->OnSize(Width(), Height());
  EXPECT_NE(effect->GetFrameBuffer(), 0u);
  EXPECT_EQ(TextureSize(effect->GetColourTexture()), std::make_pair(Width(), Height()));
  EXPECT_EQ(BoundFrameBuffer(), 0);
}

// An item that cannot draw its capture back (disabled, unlinked, or not
// drawing to the screen) must not take the scene away from the window.
TEST_F(PostProcessPassTest, ARenderPassThatCannotDrawBindsNothing) {
  auto effect = MakeEffect(kInvertingFragmentShader);
  GLuint marker = 0;
  glGenFramebuffers(1, &marker);
  auto rendersInto = [&](morvex::PostProcess& item) {
    glBindFramebuffer(GL_FRAMEBUFFER, marker);
    item.Render(0.0, *renderer_);
    const GLint bound = BoundFrameBuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return static_cast<GLuint>(bound);
  };
  EXPECT_EQ(rendersInto(*effect), marker) << "unlinked";
  Build(*effect);
  EXPECT_EQ(rendersInto(*effect), effect->GetFrameBuffer()) << "linked";
  effect->Disable();
  EXPECT_EQ(rendersInto(*effect), marker) << "disabled";
  effect->Enable();
  effect->SetRenderToScreen(false);
  EXPECT_EQ(rendersInto(*effect), marker) << "not drawing to the screen";
  glDeleteFramebuffers(1, &marker);
}

TEST_F(PostProcessPassTest, DisablingTheItemEndsItsProgramsUse) {
  auto effect = MakeEffect(kInvertingFragmentShader);
  Build(*effect);
  morvex::IShaderProgram* program = effect->GetShader().GetProgram();
  ASSERT_NE(program, nullptr);
  program->Use();
  ASSERT_EQ(program->GetState(), morvex::IShaderProgram::InUse);
  effect->Disable();
  effect->Render(0.0, *renderer_);
  EXPECT_EQ(program->GetState(), morvex::IShaderProgram::Linked);
  EXPECT_EQ(GetInteger(GL_CURRENT_PROGRAM), 0);
}

}  // namespace
