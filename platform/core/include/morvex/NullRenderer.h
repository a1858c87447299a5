// A renderer that draws nothing, so the SDK, systems and tests run without a display.
#pragma once

#include <morvex/IRenderer.h>

namespace morvex {

// Matrices read back as identity, Unproject gives (x, y, depth), colour picking finds 0,
// vertex buffers are MemoryVertexBuffers, fonts and textures are not made (null).
class NullRenderer : public IRenderer {
 public:
  NullRenderer();
  ~NullRenderer() override;

  void OnSize(int, int) override;
  void OnActiveStateChanged(bool) override;

  void Init(HWND, Rectangle) override;
  void InitWithSDLWindow(void*) override;
  void Destroy() override;
  void SetTime(double) override;
  int GetFactoryCount() const override;
  AbstractSceneItemFactory* GetFactory(int) override;
  void OnCreated(Light&) override;
  void OnAboutToDestroy(Light&) override;
  Font* CreateFont(Font::Type, int, const std::string&) override;
  Font* CreateFont() override;
  Texture* CreateTexture() override;
  VertexBuffer* CreateVertexBuffer() override;
  void SetStateAttribute(const StateAttribute&) override;
  void PushState(StateGroup) override;
  void PopState() override;
  void PushMatrix() override;
  void PopMatrix() override;
  void SetMatrix(const Matrix4&) override;
  Matrix4 GetMatrix(MatrixType) override;
  Matrix4 GetProjectionViewMatrix() override;
  void MultiplyMatrix(const Matrix4&) override;
  void SetTransform(const Transform&) override;
  void SetViewTransform(float, int, int, float, float, const Matrix4&) override;
  void SwapWindow() override;
  void SetViewport(int, int, int, int) override;
  void BeginScene() override;
  void EndScene() override;
  void SetBlendFunction(const BlendFunction&) override;
  void SetDepthFunction(const DepthFunction&) override;
  void SetClearColor(const Vector4&) override;
  void SetColor(const Vector4&) const override;
  void SetColor(const Vector3&) override;
  void SetColorUB(int) const override;
  void SetCullFace(const CullFace&) override;
  void SetLineWidth(float) override;
  void SetPolygonMode(const PolygonMode&) override;
  void SetPolygonOffset(float, float) override;
  void Clear(unsigned int) override;
  void Flip() override;
  void AttachToRenderStream(PickableSceneItem&) override;
  bool IsDepthBufferEnabled() override;
  void EnableDepthBuffer(bool) override;
  void GetColorWriteMask(bool&, bool&, bool&, bool&) override;
  void SetColorWriteMask(bool, bool, bool, bool) override;
  void EnableScissorTest() override;
  void DisableScissorTest() override;
  void SetScissorRegion(int, int, int, int) override;
  void Render(float, float, float, float, float, float, float, float, float, unsigned int) override;
  void Render(float, float, float, unsigned int) override;
  void Render(float, float, float, float, unsigned int) override;
  void Render(const Frustum&) override;
  void Render(const Camera&) override;
  void Render(const Vector3&, const Vector3&) override;
  void Render(const Ray&) override;
  void Render(const Mesh&) override;
  void Render(const MeshInstance&) override;
  void Render(const LightModel&) override;
  void Render(const Light&, bool) override;
  void Render(const BoundingSphere&) override;
  void Render(const BoundingBox&) override;
  void SetRenderMethod(RenderMethod) override;
  void PushMaterial(const Material&) override;
  void PopMaterial(const Material&) override;
  void SetTexture(const TextureInstance&) override;
  void SetTexture(const Texture&) override;
  void SetShadeModel(const ShadeModel&) override;
  unsigned int CreateOcclusionQuery() override;
  void DestroyOcclusionQuery(unsigned int) override;
  int GetOcclusionQueryResult(unsigned int, QueryType) const override;
  void BeginOcclusionQuery(unsigned int) override;
  void EndOcclusionQuery() override;
  void BindFrameBuffer(FrameBufferTarget, int) override;
  void SetFrameBufferDefault(int) override;
  void BindFrameBufferDefault(FrameBufferTarget) override;
  std::string GetString(const RendererInfoEnum&) override;
  int GetMaxLights() const override;
  Vector3 Unproject(int x, int y, float depth) override;
  int GetColorAtScreenLocation(int, int) override;
  const Diagnostics& GetDiagnostics() const override;
  void IncrementRenderedObjectCount() override;

 private:
  Diagnostics diagnostics_;
};

}  // namespace morvex
