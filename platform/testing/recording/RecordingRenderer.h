// An IRenderer for tests without GL: it records what it is asked to do, in order, and answers
// with values the test sets.
#pragma once

#include <morvex/IRenderer.h>
#include <morvex/Transform.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace morvex {

// calls: one name per call, in order ("PushMatrix", "AttachToRenderStream", "Render(Mesh)", ...;
// overloads are told apart in parentheses). Vertex buffers it makes log into the same list as
// "VertexBuffer.<operation>(attributes|indices)". The typed lists keep the arguments that matter.
// Flip draws the items attached since the previous Flip, in attach order, the way a render queue
// does: SetApplyMaterial(false), Render, RenderPost, SetApplyMaterial(true).
class RecordingRenderer : public IRenderer {
 public:
  RecordingRenderer();
  ~RecordingRenderer() override;
  RecordingRenderer(const RecordingRenderer&) = delete;
  RecordingRenderer& operator=(const RecordingRenderer&) = delete;

  // How many calls of that name were recorded.
  int Count(const std::string& call) const;
  // PushMatrix minus PopMatrix so far.
  int MatrixDepth() const { return matrixDepth_; }
  // Forgets every record (not the values set below).
  void Reset();
  // Each list of records (calls and the typed lists) then holds at most that many: a full list is
  // emptied before its next record. Benchmarks that run frames of many thousand calls use it so the
  // records' storage stays the same few pages however large the frame; 0, the default, keeps all.
  // Items attached for the next Flip are always kept.
  void SetRecordLimit(size_t records) { recordLimit_ = records; }

  void SetMatrixResult(MatrixType, const Matrix4&);
  void SetProjectionViewMatrixResult(const Matrix4&);
  // Unset, Unproject answers (x, y, depth).
  void SetUnprojectResult(const Vector3&);
  // Unset locations answer 0.
  void SetColorAtScreenLocation(int x, int y, int colour);

 private:
  std::shared_ptr<std::vector<std::string>> log_;

 public:
  std::vector<std::string>& calls;
  std::vector<PickableSceneItem*> attached;
  std::vector<Matrix4> setMatrices;
  std::vector<Matrix4> multipliedMatrices;
  std::vector<Transform> transforms;
  std::vector<const Material*> pushedMaterials;
  std::vector<const Material*> poppedMaterials;
  std::vector<const Mesh*> renderedMeshes;
  double time = 0.0;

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
  int GetColorAtScreenLocation(int x, int y) override;
  const Diagnostics& GetDiagnostics() const override;
  void IncrementRenderedObjectCount() override;

 private:
  void Log(const std::string& call) const { Keep(*log_, call); }
  template <class T>
  void Keep(std::vector<T>& list, const T& record) const {
    if (recordLimit_ != 0 && list.size() >= recordLimit_) list.clear();
    list.push_back(record);
  }

  size_t recordLimit_ = 0;

  int matrixDepth_ = 0;
  std::vector<PickableSceneItem*> queue_;
  Matrix4 matrixResults_[4];
  Matrix4 projectionViewResult_;
  bool unprojectSet_ = false;
  Vector3 unprojectResult_;
  std::map<std::pair<int, int>, int> colours_;
  bool depthBuffer_ = true;
  bool colourMask_[4] = {true, true, true, true};
  unsigned int nextQuery_ = 1;
  Diagnostics frame_;
  Diagnostics diagnostics_;
};

}  // namespace morvex
