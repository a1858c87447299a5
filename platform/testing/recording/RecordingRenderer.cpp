#include "RecordingRenderer.h"

#include <morvex/PickableSceneItem.h>
#include <morvex/VertexBuffer.h>

#include <algorithm>

namespace morvex {

namespace {

// A memory buffer that also logs its drawing operations into its renderer's list. It shares the
// list, so a buffer that outlives its renderer still logs somewhere valid.
class RecordingVertexBuffer : public MemoryVertexBuffer {
 public:
  explicit RecordingVertexBuffer(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}

  bool Create(const Target& target, const Usage& usage, int size) override {
    const bool made = MemoryVertexBuffer::Create(target, usage, size);
    Log("Create");
    return made;
  }
  void Bind() override { Log("Bind"); }
  void Render(IRenderer&) override { Log("Render"); }
  void RenderInstance(IRenderer&) override { Log("RenderInstance"); }
  void EnableClientState() override { Log("EnableClientState"); }
  void DisableClientState() override { Log("DisableClientState"); }

 private:
  void Log(const char* operation) {
    log_->push_back(std::string("VertexBuffer.") + operation + (GetTarget() == INDICES ? "(indices)" : "(attributes)"));
  }

  std::shared_ptr<std::vector<std::string>> log_;
};

}  // namespace

RecordingRenderer::RecordingRenderer() : log_(std::make_shared<std::vector<std::string>>()), calls(*log_) {}

RecordingRenderer::~RecordingRenderer() = default;

int RecordingRenderer::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void RecordingRenderer::Reset() {
  calls.clear();
  attached.clear();
  setMatrices.clear();
  multipliedMatrices.clear();
  transforms.clear();
  pushedMaterials.clear();
  poppedMaterials.clear();
  renderedMeshes.clear();
  queue_.clear();
  matrixDepth_ = 0;
  frame_ = Diagnostics();
  diagnostics_ = Diagnostics();
}

void RecordingRenderer::SetMatrixResult(MatrixType type, const Matrix4& m) {
  if (type >= ProjectionMatrix && type <= WorldViewMatrix) matrixResults_[type] = m;
}
void RecordingRenderer::SetProjectionViewMatrixResult(const Matrix4& m) { projectionViewResult_ = m; }
void RecordingRenderer::SetUnprojectResult(const Vector3& v) {
  unprojectSet_ = true;
  unprojectResult_ = v;
}
void RecordingRenderer::SetColorAtScreenLocation(int x, int y, int colour) { colours_[{x, y}] = colour; }

void RecordingRenderer::OnSize(int, int) { Log("OnSize"); }
void RecordingRenderer::OnActiveStateChanged(bool) { Log("OnActiveStateChanged"); }
void RecordingRenderer::Init(HWND, Rectangle) { Log("Init"); }
void RecordingRenderer::InitWithSDLWindow(void*) { Log("InitWithSDLWindow"); }
void RecordingRenderer::Destroy() { Log("Destroy"); }
void RecordingRenderer::SetTime(double t) {
  Log("SetTime");
  time = t;
}
int RecordingRenderer::GetFactoryCount() const { return 0; }
AbstractSceneItemFactory* RecordingRenderer::GetFactory(int) { return nullptr; }
void RecordingRenderer::OnCreated(Light&) { Log("OnCreated(Light)"); }
void RecordingRenderer::OnAboutToDestroy(Light&) { Log("OnAboutToDestroy(Light)"); }
Font* RecordingRenderer::CreateFont(Font::Type, int, const std::string&) {
  Log("CreateFont");
  return nullptr;
}
Font* RecordingRenderer::CreateFont() {
  Log("CreateFont");
  return nullptr;
}
Texture* RecordingRenderer::CreateTexture() {
  Log("CreateTexture");
  return nullptr;
}
VertexBuffer* RecordingRenderer::CreateVertexBuffer() {
  Log("CreateVertexBuffer");
  return new RecordingVertexBuffer(log_);
}
void RecordingRenderer::SetStateAttribute(const StateAttribute&) { Log("SetStateAttribute"); }
void RecordingRenderer::PushState(StateGroup) { Log("PushState"); }
void RecordingRenderer::PopState() { Log("PopState"); }
void RecordingRenderer::PushMatrix() {
  Log("PushMatrix");
  ++matrixDepth_;
}
void RecordingRenderer::PopMatrix() {
  Log("PopMatrix");
  --matrixDepth_;
}
void RecordingRenderer::SetMatrix(const Matrix4& m) {
  Log("SetMatrix");
  Keep(setMatrices, m);
}
Matrix4 RecordingRenderer::GetMatrix(MatrixType type) {
  Log("GetMatrix");
  return type >= ProjectionMatrix && type <= WorldViewMatrix ? matrixResults_[type] : Matrix4(1.0f);
}
Matrix4 RecordingRenderer::GetProjectionViewMatrix() {
  Log("GetProjectionViewMatrix");
  return projectionViewResult_;
}
void RecordingRenderer::MultiplyMatrix(const Matrix4& m) {
  Log("MultiplyMatrix");
  Keep(multipliedMatrices, m);
}
void RecordingRenderer::SetTransform(const Transform& t) {
  Log("SetTransform");
  Keep(transforms, t);
}
void RecordingRenderer::SetViewTransform(float, int, int, float, float, const Matrix4& view) {
  Log("SetViewTransform");
  Keep(setMatrices, view);
}
void RecordingRenderer::SwapWindow() { Log("SwapWindow"); }
void RecordingRenderer::SetViewport(int, int, int, int) { Log("SetViewport"); }
void RecordingRenderer::BeginScene() { Log("BeginScene"); }
void RecordingRenderer::EndScene() { Log("EndScene"); }
void RecordingRenderer::SetBlendFunction(const BlendFunction&) { Log("SetBlendFunction"); }
void RecordingRenderer::SetDepthFunction(const DepthFunction&) { Log("SetDepthFunction"); }
void RecordingRenderer::SetClearColor(const Vector4&) { Log("SetClearColor"); }
void RecordingRenderer::SetColor(const Vector4&) const { Log("SetColor(vec4)"); }
void RecordingRenderer::SetColor(const Vector3&) { Log("SetColor(vec3)"); }
void RecordingRenderer::SetColorUB(int) const { Log("SetColorUB"); }
void RecordingRenderer::SetCullFace(const CullFace&) { Log("SetCullFace"); }
void RecordingRenderer::SetLineWidth(float) { Log("SetLineWidth"); }
void RecordingRenderer::SetPolygonMode(const PolygonMode&) { Log("SetPolygonMode"); }
void RecordingRenderer::SetPolygonOffset(float, float) { Log("SetPolygonOffset"); }
void RecordingRenderer::Clear(unsigned int) { Log("Clear"); }

void RecordingRenderer::Flip() {
  Log("Flip");
  // Items attached while these draw wait for the next Flip.
  std::vector<PickableSceneItem*> items;
  items.swap(queue_);
  for (PickableSceneItem* item : items) {
    item->SetApplyMaterial(false);
    item->Render(time, *this);
    item->RenderPost(time, *this);
    item->SetApplyMaterial(true);
  }
  diagnostics_ = frame_;
  frame_ = Diagnostics();
}

void RecordingRenderer::AttachToRenderStream(PickableSceneItem& item) {
  Log("AttachToRenderStream");
  Keep(attached, &item);
  queue_.push_back(&item);
}

bool RecordingRenderer::IsDepthBufferEnabled() { return depthBuffer_; }
void RecordingRenderer::EnableDepthBuffer(bool enable) {
  Log("EnableDepthBuffer");
  depthBuffer_ = enable;
}
void RecordingRenderer::GetColorWriteMask(bool& r, bool& g, bool& b, bool& a) {
  r = colourMask_[0];
  g = colourMask_[1];
  b = colourMask_[2];
  a = colourMask_[3];
}
void RecordingRenderer::SetColorWriteMask(bool r, bool g, bool b, bool a) {
  Log("SetColorWriteMask");
  colourMask_[0] = r;
  colourMask_[1] = g;
  colourMask_[2] = b;
  colourMask_[3] = a;
}
void RecordingRenderer::EnableScissorTest() { Log("EnableScissorTest"); }
void RecordingRenderer::DisableScissorTest() { Log("DisableScissorTest"); }
void RecordingRenderer::SetScissorRegion(int, int, int, int) { Log("SetScissorRegion"); }
void RecordingRenderer::Render(float, float, float, float, float, float, float, float, float, unsigned int) {
  Log("Render(arc)");
}
void RecordingRenderer::Render(float, float, float, unsigned int) { Log("Render(vertex)"); }
void RecordingRenderer::Render(float, float, float, float, unsigned int) { Log("Render(circle)"); }
void RecordingRenderer::Render(const Frustum&) { Log("Render(Frustum)"); }
void RecordingRenderer::Render(const Camera&) { Log("Render(Camera)"); }
void RecordingRenderer::Render(const Vector3&, const Vector3&) { Log("Render(line)"); }
void RecordingRenderer::Render(const Ray&) { Log("Render(Ray)"); }
void RecordingRenderer::Render(const Mesh& mesh) {
  Log("Render(Mesh)");
  Keep(renderedMeshes, &mesh);
}
void RecordingRenderer::Render(const MeshInstance&) { Log("Render(MeshInstance)"); }
void RecordingRenderer::Render(const LightModel&) { Log("Render(LightModel)"); }
void RecordingRenderer::Render(const Light&, bool) { Log("Render(Light)"); }
void RecordingRenderer::Render(const BoundingSphere&) { Log("Render(BoundingSphere)"); }
void RecordingRenderer::Render(const BoundingBox&) { Log("Render(BoundingBox)"); }
void RecordingRenderer::SetRenderMethod(RenderMethod) { Log("SetRenderMethod"); }
void RecordingRenderer::PushMaterial(const Material& material) {
  Log("PushMaterial");
  Keep(pushedMaterials, &material);
  ++frame_.bindCount;
}
void RecordingRenderer::PopMaterial(const Material& material) {
  Log("PopMaterial");
  Keep(poppedMaterials, &material);
}
void RecordingRenderer::SetTexture(const TextureInstance&) {
  Log("SetTexture(TextureInstance)");
  ++frame_.bindCount;
}
void RecordingRenderer::SetTexture(const Texture&) {
  Log("SetTexture(Texture)");
  ++frame_.bindCount;
}
void RecordingRenderer::SetShadeModel(const ShadeModel&) { Log("SetShadeModel"); }
unsigned int RecordingRenderer::CreateOcclusionQuery() {
  Log("CreateOcclusionQuery");
  return nextQuery_++;
}
void RecordingRenderer::DestroyOcclusionQuery(unsigned int) { Log("DestroyOcclusionQuery"); }
int RecordingRenderer::GetOcclusionQueryResult(unsigned int, QueryType) const {
  Log("GetOcclusionQueryResult");
  return 0;
}
void RecordingRenderer::BeginOcclusionQuery(unsigned int) { Log("BeginOcclusionQuery"); }
void RecordingRenderer::EndOcclusionQuery() { Log("EndOcclusionQuery"); }
void RecordingRenderer::BindFrameBuffer(FrameBufferTarget, int) { Log("BindFrameBuffer"); }
void RecordingRenderer::SetFrameBufferDefault(int) { Log("SetFrameBufferDefault"); }
void RecordingRenderer::BindFrameBufferDefault(FrameBufferTarget) { Log("BindFrameBufferDefault"); }
std::string RecordingRenderer::GetString(const RendererInfoEnum&) { return "Recording"; }
int RecordingRenderer::GetMaxLights() const { return 8; }
Vector3 RecordingRenderer::Unproject(int x, int y, float depth) {
  Log("Unproject");
  return unprojectSet_ ? unprojectResult_ : Vector3(static_cast<float>(x), static_cast<float>(y), depth);
}
int RecordingRenderer::GetColorAtScreenLocation(int x, int y) {
  Log("GetColorAtScreenLocation");
  const auto it = colours_.find({x, y});
  return it == colours_.end() ? 0 : it->second;
}
const IRenderer::Diagnostics& RecordingRenderer::GetDiagnostics() const { return diagnostics_; }
void RecordingRenderer::IncrementRenderedObjectCount() {
  Log("IncrementRenderedObjectCount");
  ++frame_.renderedObjectCount;
}

}  // namespace morvex
