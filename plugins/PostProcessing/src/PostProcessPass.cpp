// The frame-by-frame part of PostProcess: the off-screen framebuffer, the
// capture in the item's render pass and the full-screen draw after the scene.
#include <PostProcessing/PostProcess.h>

#include <morvex/Exception.h>
#include <morvex/IRenderer.h>
#include <morvex/IShaderProgram.h>
#include <morvex/SDK.h>

#include <GL/glew.h>

namespace morvex {

namespace {

const char* const kSourceFile = "plugins\\PostProcessing\\PostProcess";
// Fixed locations: callers and tests compare them.
const int kFramebufferFailedLine = 205;

// Clip-space corners of the whole window, as a triangle strip.
const GLfloat QuadCorners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

void AllocateStorage(GLuint texture, GLuint renderBuffer, int width, int height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, renderBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

}  // namespace

void PostProcess::CreateBuffers(int width, int height) {
  IRenderer& renderer = SDK::GetInstance().GetRenderer();
  glActiveTexture(GL_TEXTURE0);
  glGenTextures(1, &colourTexture_);
  glBindTexture(GL_TEXTURE_2D, colourTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenRenderbuffers(1, &depthRenderBuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRenderBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);

  glGenFramebuffers(1, &frameBuffer_);
  renderer.BindFrameBuffer(IRenderer::FrameBuffer, static_cast<int>(frameBuffer_));
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderBuffer_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // The window's framebuffer comes back in either case: an incomplete one
  // left bound would swallow everything drawn after the failure.
  renderer.BindFrameBufferDefault(IRenderer::FrameBuffer);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // The next size makes every object anew; these would only leak.
    Cleanup();
    frameBuffer_ = colourTexture_ = depthRenderBuffer_ = 0;
    throw Exception(kSourceFile, kFramebufferFailedLine, "PostProcessingEffect: Failed to create framebuffer");
  }

  glGenBuffers(1, &quadBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(QuadCorners), QuadCorners, GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  buffersCreated_ = true;
}

void PostProcess::OnSize(int width, int height) {
  // A minimised window reports no pixels: no framebuffer can have that
  // size, and a window event is no place to throw. The buffers keep their
  // size until a real one comes.
  if (width <= 0 || height <= 0) return;
  if (!buffersCreated_) CreateBuffers(width, height);
  AllocateStorage(colourTexture_, depthRenderBuffer_, width, height);
  shader_->OnSize(width, height);
}

// The pass draws only what it captured: an unlinked pair or missing buffers
// would leave the scene in a texture that nothing brings back to the window.
bool PostProcess::CanDraw() const { return renderToScreen_ && buffersCreated_ && positionAttribute_ != -1; }

void PostProcess::Render(double, IRenderer& renderer) {
  if (GetEnabled() && CanDraw()) {
    renderer.BindFrameBuffer(IRenderer::FrameBuffer, static_cast<int>(frameBuffer_));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (!GetEnabled() && shader_->GetState() == IShaderProgram::InUse) {
    if (IShaderProgram* program = shader_->GetProgram()) program->UnUse();
  }
}

void PostProcess::RenderPost(double, IRenderer&) {}

void PostProcess::RenderCallback(double time, IRenderer& renderer) {
  if (!GetEnabled()) return;
  renderer.BindFrameBufferDefault(IRenderer::FrameBuffer);
  if (!CanDraw()) return;

  shader_->Render(time, renderer);
  // The image covers the window whatever the scene left in the window's
  // depth buffer.
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  glDisable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colourTexture_);
  if (textureUniform_ != -1) glUniform1i(textureUniform_, 0);
  const GLuint position = static_cast<GLuint>(positionAttribute_);
  glEnableVertexAttribArray(position);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableVertexAttribArray(position);
  if (depthTest) glEnable(GL_DEPTH_TEST);
  shader_->RenderPost(time, renderer);
}

void PostProcess::Cleanup() {
  if (depthRenderBuffer_ != 0) glDeleteRenderbuffers(1, &depthRenderBuffer_);
  if (colourTexture_ != 0) glDeleteTextures(1, &colourTexture_);
  if (frameBuffer_ != 0) glDeleteFramebuffers(1, &frameBuffer_);
  if (quadBuffer_ != 0) glDeleteBuffers(1, &quadBuffer_);
}

}  // namespace morvex
