// The engine's renderer on OpenGL: GL state, the matrix stack, the render
// queues of pickable items, picking, and the GL resources the core asks for.
// Needs a current GL context from construction on.
#pragma once

#include "MorvexGLExport.h"
#include "RenderByMaterialQueue.h"
#include "RenderQueue.h"

#include <morvex/IRenderer.h>
#include <morvex/SceneItemFactoryManager.h>

#include <cstdint>
#include <string>
#include <vector>

namespace morvex {

class MORVEXGL_EXPORT OpenGLRenderer : public IRenderer {
 public:
  OpenGLRenderer();
  ~OpenGLRenderer() override;
  OpenGLRenderer(const OpenGLRenderer&) = delete;
  OpenGLRenderer& operator=(const OpenGLRenderer&) = delete;

  void OnSize(int width, int height) override;
  void OnActiveStateChanged(bool active) override;

  // Loads the GL extensions, then sets the viewport to the rectangle's size
  // and the default GL state. The window handle is not used.
  void Init(HWND window, Rectangle rectangle) override;
  void InitWithSDLWindow(void* window) override;
  void Destroy() override;
  void SetTime(double milliseconds) override;

  int GetFactoryCount() const override;
  AbstractSceneItemFactory* GetFactory(int index) override;
  void OnCreated(Light& light) override;
  void OnAboutToDestroy(Light& light) override;

  Font* CreateFont(Font::Type type, int size, const std::string& face) override;
  Font* CreateFont() override;
  // A new texture from the texture factory; null while none is registered.
  Texture* CreateTexture() override;
  // Buffer objects once Init found them, client memory otherwise.
  VertexBuffer* CreateVertexBuffer() override;

  void SetStateAttribute(const StateAttribute& attribute) override;
  void PushState(StateGroup group) override;
  void PopState() override;
  void PushMatrix() override;
  void PopMatrix() override;
  void SetMatrix(const Matrix4& matrix) override;
  Matrix4 GetMatrix(MatrixType type) override;
  Matrix4 GetProjectionViewMatrix() override;
  void MultiplyMatrix(const Matrix4& matrix) override;
  void SetTransform(const Transform& transform) override;
  void SetViewTransform(float fov, int width, int height, float zNear, float zFar, const Matrix4& view) override;
  void SwapWindow() override;
  void SetViewport(int x, int y, int width, int height) override;
  void BeginScene() override;
  void EndScene() override;

  void SetBlendFunction(const BlendFunction& function) override;
  void SetDepthFunction(const DepthFunction& function) override;
  void SetClearColor(const Vector4& colour) override;
  void SetColor(const Vector4& colour) const override;
  void SetColor(const Vector3& colour) override;
  // Red in bits 0-7, green 8-15, blue 16-23; the top byte is ignored.
  void SetColorUB(int colour) const override;
  void SetCullFace(const CullFace& face) override;
  void SetLineWidth(float width) override;
  void SetPolygonMode(const PolygonMode& mode) override;
  void SetPolygonOffset(float factor, float units) override;
  void Clear(unsigned int glMask) override;

  // Draws the active queue, then publishes the frame's diagnostics.
  void Flip() override;
  void AttachToRenderStream(PickableSceneItem& item) override;

  // The depth write mask, not the depth test.
  bool IsDepthBufferEnabled() override;
  void EnableDepthBuffer(bool enable) override;
  void GetColorWriteMask(bool& r, bool& g, bool& b, bool& a) override;
  void SetColorWriteMask(bool r, bool g, bool b, bool a) override;
  void EnableScissorTest() override;
  void DisableScissorTest() override;
  void SetScissorRegion(int x, int y, int width, int height) override;

  // An arc arrow from start to end bulging upwards, with optional heads.
  void Render(float startX, float startY, float startZ, float endX, float endY, float endZ, float heightFactor,
              float startHeadSize, float endHeadSize, unsigned int colour) override;
  // One coloured vertex; the caller brackets it with glBegin/glEnd.
  void Render(float x, float y, float z, unsigned int colour) override;
  // A horizontal circle of 40 segments.
  void Render(float x, float y, float z, float radius, unsigned int colour) override;
  void Render(const Frustum& frustum) override;
  void Render(const Camera& camera) override;
  // A point of size 10.
  void Render(const Vector3& point, const Vector3& colour) override;
  void Render(const Ray& ray) override;
  void Render(const Mesh& mesh) override;
  void Render(const MeshInstance& instance) override;
  void Render(const LightModel& model) override;
  void Render(const Light& light, bool atOrigin) override;
  void Render(const BoundingSphere& sphere) override;
  void Render(const BoundingBox& box) override;

  // 1 chooses the material-sorted queue, anything else the plain one.
  void SetRenderMethod(RenderMethod method) override;
  void PushMaterial(const Material& material) override;
  void PopMaterial(const Material& material) override;
  void SetTexture(const TextureInstance& instance) override;
  void SetTexture(const Texture& texture) override;
  void SetShadeModel(const ShadeModel& model) override;

  unsigned int CreateOcclusionQuery() override;
  void DestroyOcclusionQuery(unsigned int query) override;
  int GetOcclusionQueryResult(unsigned int query, QueryType type) const override;
  void BeginOcclusionQuery(unsigned int query) override;
  void EndOcclusionQuery() override;

  // Only FrameBuffer (2) is supported; other targets throw.
  void BindFrameBuffer(FrameBufferTarget target, int frameBuffer) override;
  void SetFrameBufferDefault(int frameBuffer) override;
  void BindFrameBufferDefault(FrameBufferTarget target) override;

  std::string GetString(const RendererInfoEnum& info) override;
  int GetMaxLights() const override;
  // Screen position (origin top left) and depth to world; a depth outside
  // [0, 1] takes the depth buffer's value under the position.
  Vector3 Unproject(int x, int y, float depth) override;
  // The picking colour under a screen position (origin top left); 0 outside the viewport.
  int GetColorAtScreenLocation(int x, int y) override;
  const Diagnostics& GetDiagnostics() const override;
  void IncrementRenderedObjectCount() override;

 private:
  // Adds this module's factories to factories_, in their fixed order.
  void RegisterFactories();
  // Two segments of an arrow head at tip, its barbs reaching back towards aim.
  void AppendArrowHead(const float* tip, const float* aim, float size, unsigned int colour);

  SceneItemFactoryManager factories_;
  double time_ = 0.0;
  RenderQueue renderQueue_;
  RenderByMaterialQueue renderByMaterialQueue_;
  RenderQueueBase* activeQueue_ = nullptr;
  Diagnostics frameDiagnostics_;
  Diagnostics diagnostics_;
  std::vector<int32_t> freeLightIds_;
  int32_t defaultFrameBuffer_ = 0;
  // Set by a successful Init when GL has buffer objects; vertex buffers made
  // before then keep their data in client memory.
  bool bufferObjects_ = false;
};

}  // namespace morvex
