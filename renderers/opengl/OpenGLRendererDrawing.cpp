// Debug drawing and fonts of the renderer: empty until their implementation lands.
#include "OpenGLRenderer.h"

namespace morvex {

void OpenGLRenderer::Render(float, float, float, float, float, float, float, float, float, unsigned int) {}
void OpenGLRenderer::Render(float, float, float, unsigned int) {}
void OpenGLRenderer::Render(float, float, float, float, unsigned int) {}
void OpenGLRenderer::Render(const Frustum&) {}
void OpenGLRenderer::Render(const Camera&) {}
void OpenGLRenderer::Render(const Vector3&, const Vector3&) {}
void OpenGLRenderer::Render(const Ray&) {}
void OpenGLRenderer::Render(const Mesh&) {}
void OpenGLRenderer::Render(const MeshInstance&) {}
void OpenGLRenderer::Render(const LightModel&) {}
void OpenGLRenderer::Render(const Light&, bool) {}
void OpenGLRenderer::Render(const BoundingSphere&) {}
void OpenGLRenderer::Render(const BoundingBox&) {}
void OpenGLRenderer::AppendArrowHead(const float*, const float*, float, unsigned int) {}

Font* OpenGLRenderer::CreateFont(Font::Type, int, const std::string&) { return nullptr; }
Font* OpenGLRenderer::CreateFont() { return nullptr; }

}  // namespace morvex
