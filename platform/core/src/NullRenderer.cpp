#include <morvex/NullRenderer.h>

#include <morvex/VertexBuffer.h>

namespace morvex {

NullRenderer::NullRenderer() = default;
NullRenderer::~NullRenderer() = default;

void NullRenderer::OnSize(int, int) {}
void NullRenderer::OnActiveStateChanged(bool) {}
void NullRenderer::Init(HWND, Rectangle) {}
void NullRenderer::InitWithSDLWindow(void*) {}
void NullRenderer::Destroy() {}
void NullRenderer::SetTime(double) {}
int NullRenderer::GetFactoryCount() const { return 0; }
AbstractSceneItemFactory* NullRenderer::GetFactory(int) { return nullptr; }
void NullRenderer::OnCreated(Light&) {}
void NullRenderer::OnAboutToDestroy(Light&) {}
Font* NullRenderer::CreateFont(Font::Type, int, const std::string&) { return nullptr; }
Font* NullRenderer::CreateFont() { return nullptr; }
Texture* NullRenderer::CreateTexture() { return nullptr; }
VertexBuffer* NullRenderer::CreateVertexBuffer() { return new MemoryVertexBuffer; }
void NullRenderer::SetStateAttribute(const StateAttribute&) {}
void NullRenderer::PushState(StateGroup) {}
void NullRenderer::PopState() {}
void NullRenderer::PushMatrix() {}
void NullRenderer::PopMatrix() {}
void NullRenderer::SetMatrix(const Matrix4&) {}
Matrix4 NullRenderer::GetMatrix(MatrixType) { return Matrix4(1.0f); }
Matrix4 NullRenderer::GetProjectionViewMatrix() { return Matrix4(1.0f); }
void NullRenderer::MultiplyMatrix(const Matrix4&) {}
void NullRenderer::SetTransform(const Transform&) {}
void NullRenderer::SetViewTransform(float, int, int, float, float, const Matrix4&) {}
void NullRenderer::SwapWindow() {}
void NullRenderer::SetViewport(int, int, int, int) {}
void NullRenderer::BeginScene() {}
void NullRenderer::EndScene() {}
void NullRenderer::SetBlendFunction(const BlendFunction&) {}
void NullRenderer::SetDepthFunction(const DepthFunction&) {}
void NullRenderer::SetClearColor(const Vector4&) {}
void NullRenderer::SetColor(const Vector4&) const {}
void NullRenderer::SetColor(const Vector3&) {}
void NullRenderer::SetColorUB(int) const {}
void NullRenderer::SetCullFace(const CullFace&) {}
void NullRenderer::SetLineWidth(float) {}
void NullRenderer::SetPolygonMode(const PolygonMode&) {}
void NullRenderer::SetPolygonOffset(float, float) {}
void NullRenderer::Clear(unsigned int) {}
void NullRenderer::Flip() {}
void NullRenderer::AttachToRenderStream(PickableSceneItem&) {}
bool NullRenderer::IsDepthBufferEnabled() { return false; }
void NullRenderer::EnableDepthBuffer(bool) {}
void NullRenderer::GetColorWriteMask(bool& r, bool& g, bool& b, bool& a) { r = g = b = a = true; }
void NullRenderer::SetColorWriteMask(bool, bool, bool, bool) {}
void NullRenderer::EnableScissorTest() {}
void NullRenderer::DisableScissorTest() {}
void NullRenderer::SetScissorRegion(int, int, int, int) {}
void NullRenderer::Render(float, float, float, float, float, float, float, float, float, unsigned int) {}
void NullRenderer::Render(float, float, float, unsigned int) {}
void NullRenderer::Render(float, float, float, float, unsigned int) {}
void NullRenderer::Render(const Frustum&) {}
void NullRenderer::Render(const Camera&) {}
void NullRenderer::Render(const Vector3&, const Vector3&) {}
void NullRenderer::Render(const Ray&) {}
void NullRenderer::Render(const Mesh&) {}
void NullRenderer::Render(const MeshInstance&) {}
void NullRenderer::Render(const LightModel&) {}
void NullRenderer::Render(const Light&, bool) {}
void NullRenderer::Render(const BoundingSphere&) {}
void NullRenderer::Render(const BoundingBox&) {}
void NullRenderer::SetRenderMethod(RenderMethod) {}
void NullRenderer::PushMaterial(const Material&) {}
void NullRenderer::PopMaterial(const Material&) {}
void NullRenderer::SetTexture(const TextureInstance&) {}
void NullRenderer::SetTexture(const Texture&) {}
void NullRenderer::SetShadeModel(const ShadeModel&) {}
unsigned int NullRenderer::CreateOcclusionQuery() { return 0; }
void NullRenderer::DestroyOcclusionQuery(unsigned int) {}
int NullRenderer::GetOcclusionQueryResult(unsigned int, QueryType) const { return 0; }
void NullRenderer::BeginOcclusionQuery(unsigned int) {}
void NullRenderer::EndOcclusionQuery() {}
void NullRenderer::BindFrameBuffer(FrameBufferTarget, int) {}
void NullRenderer::SetFrameBufferDefault(int) {}
void NullRenderer::BindFrameBufferDefault(FrameBufferTarget) {}
std::string NullRenderer::GetString(const RendererInfoEnum&) { return std::string(); }
int NullRenderer::GetMaxLights() const { return 0; }
Vector3 NullRenderer::Unproject(int x, int y, float depth) {
  return Vector3(static_cast<float>(x), static_cast<float>(y), depth);
}
int NullRenderer::GetColorAtScreenLocation(int, int) { return 0; }
const IRenderer::Diagnostics& NullRenderer::GetDiagnostics() const { return diagnostics_; }
void NullRenderer::IncrementRenderedObjectCount() {}

}  // namespace morvex
