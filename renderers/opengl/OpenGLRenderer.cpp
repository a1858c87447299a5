#include "OpenGLRenderer.h"

#include "HardwareVertexBufferGL.h"
#include "SoftwareVertexBufferGL.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <morvex/BlendFunction.h>
#include <morvex/CullFace.h>
#include <morvex/DepthFunction.h>
#include <morvex/Exception.h>
#include <morvex/Light.h>
#include <morvex/Material.h>
#include <morvex/PolygonMode.h>
#include <morvex/ShadeModel.h>
#include <morvex/SimpleShader.h>
#include <morvex/StateAttribute.h>
#include <morvex/Texture.h>
#include <morvex/TextureInstance.h>
#include <morvex/Transform.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace morvex {

namespace {

const char* const kSourceFile = "renderers\\opengl\\OpenGLRenderer";
// Fixed locations: callers and tests compare them.
const int kExtensionsFailedLine = 100;
const int kBindFrameBufferLine = 1722;
const int kBindDefaultFrameBufferLine = 1739;
const int kUnprojectFailedLine = 1375;

const char* const kTextureCLSID = "{85705FE3-026F-4aec-8822-DAE7BCFA34C9}";

// Fixed tables from the core's enumeration values to GL; 0 marks "no call".
const GLenum kBlendFactors[] = {GL_ZERO,
                                GL_ONE,
                                GL_DST_COLOR,
                                GL_SRC_COLOR,
                                GL_ONE_MINUS_DST_COLOR,
                                GL_ONE_MINUS_SRC_COLOR,
                                GL_SRC_ALPHA,
                                GL_ONE_MINUS_SRC_ALPHA,
                                GL_DST_ALPHA,
                                GL_ONE_MINUS_DST_ALPHA,
                                GL_SRC_ALPHA_SATURATE};
const GLenum kDepthFunctions[] = {GL_NEVER, GL_ALWAYS, GL_LESS,    GL_LEQUAL,
                                  GL_EQUAL, GL_GEQUAL, GL_GREATER, GL_NOTEQUAL};
const GLenum kFaces[] = {GL_FRONT, GL_BACK, GL_FRONT_AND_BACK};
const GLenum kPolygonModes[] = {GL_POINT, GL_LINE, GL_FILL};
const GLenum kTextureTargets[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D};
const GLenum kEnvironmentModes[] = {GL_DECAL, GL_REPLACE, GL_MODULATE, GL_BLEND};
const GLenum kMinFilters[] = {GL_NEAREST,
                              GL_LINEAR,
                              GL_NEAREST_MIPMAP_NEAREST,
                              GL_LINEAR_MIPMAP_NEAREST,
                              GL_NEAREST_MIPMAP_LINEAR,
                              GL_LINEAR_MIPMAP_LINEAR};
const GLenum kMagFilters[] = {GL_NEAREST, GL_LINEAR};
const GLenum kCombineFunctions[] = {GL_REPLACE,     GL_MODULATE, GL_ADD,      GL_ADD_SIGNED,
                                    GL_INTERPOLATE, GL_SUBTRACT, GL_DOT3_RGB, GL_DOT3_RGBA};
const GLenum kWrapModes[] = {GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_MIRRORED_REPEAT, GL_REPEAT};
const GLenum kCombineSources[] = {0, GL_TEXTURE, GL_PREVIOUS, GL_PRIMARY_COLOR};

// The table's entry for value, or fallback when the value is outside it.
template <size_t N>
GLenum Lookup(const GLenum (&table)[N], int value, GLenum fallback = 0) {
  return value >= 0 && static_cast<size_t>(value) < N ? table[value] : fallback;
}

GLenum StateCapability(StateAttribute::StateType type) {
  switch (type) {
    case StateAttribute::StateType::DEPTH_TEST:
      return GL_DEPTH_TEST;
    case StateAttribute::StateType::LIGHTING:
      return GL_LIGHTING;
    case StateAttribute::StateType::TEXTURE_2D:
      return GL_TEXTURE_2D;
    case StateAttribute::StateType::BLENDING:
      return GL_BLEND;
    case StateAttribute::StateType::CULLING:
      return GL_CULL_FACE;
    case StateAttribute::StateType::POLYGON_OFFSET_FILL:
      return GL_POLYGON_OFFSET_FILL;
    case StateAttribute::StateType::POLYGON_OFFSET_LINE:
      return GL_POLYGON_OFFSET_LINE;
    case StateAttribute::StateType::POLYGON_OFFSET_POINT:
      return GL_POLYGON_OFFSET_POINT;
    default:
      return 0;
  }
}

Matrix4 ReadMatrix(GLenum name) {
  Matrix4 matrix(1.0f);
  glGetFloatv(name, glm::value_ptr(matrix));
  return matrix;
}

}  // namespace

OpenGLRenderer::OpenGLRenderer() {
  RegisterFactories();
  SetRenderMethod(RenderMethod_ByMaterial);
  GLint maxLights = 0;
  glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
  // Handed out from the back: GL_LIGHT0 first, and never an index GL lacks.
  for (GLint id = maxLights - 1; id >= 0; --id) {
    freeLightIds_.push_back(id);
  }
}

OpenGLRenderer::~OpenGLRenderer() = default;

void OpenGLRenderer::OnSize(int, int) {}

void OpenGLRenderer::OnActiveStateChanged(bool) {}

void OpenGLRenderer::Init(HWND, Rectangle rectangle) {
  if (glewInit() != GLEW_OK) {
    throw Exception(kSourceFile, kExtensionsFailedLine, "Failed to initialise OpenGL extensions");
  }
  bufferObjects_ = GLEW_ARB_vertex_buffer_object;
  SetViewport(0, 0, rectangle.right - rectangle.left, rectangle.bottom - rectangle.top);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glShadeModel(GL_SMOOTH);
  glRenderMode(GL_RENDER);
  glEnable(GL_NORMALIZE);
  glFrontFace(GL_CCW);
}

void OpenGLRenderer::InitWithSDLWindow(void*) {}

void OpenGLRenderer::Destroy() {}

void OpenGLRenderer::SetTime(double milliseconds) { time_ = milliseconds; }

int OpenGLRenderer::GetFactoryCount() const { return factories_.Count(); }

AbstractSceneItemFactory* OpenGLRenderer::GetFactory(int index) { return factories_.ItemAtIndex(index); }

void OpenGLRenderer::OnCreated(Light& light) {
  int id = -1;
  if (!freeLightIds_.empty()) {
    id = freeLightIds_.back();
    freeLightIds_.pop_back();
  }
  light.SetLightId(id);
}

void OpenGLRenderer::OnAboutToDestroy(Light& light) {
  // Only a real index goes back, and only once: a -1 on the list would be
  // handed out while indices are free, a duplicate would give two lights one GL light.
  const int id = light.GetLightId();
  if (id < 0 || std::find(freeLightIds_.begin(), freeLightIds_.end(), id) != freeLightIds_.end()) {
    return;
  }
  freeLightIds_.push_back(id);
}

Texture* OpenGLRenderer::CreateTexture() {
  AbstractSceneItemFactory* factory = factories_.ItemWithCLSID(kTextureCLSID);
  return factory ? dynamic_cast<Texture*>(factory->Create()) : nullptr;
}

VertexBuffer* OpenGLRenderer::CreateVertexBuffer() {
  if (bufferObjects_) {
    return new HardwareVertexBufferGL;
  }
  return new SoftwareVertexBufferGL;
}

void OpenGLRenderer::SetStateAttribute(const StateAttribute& attribute) {
  const GLenum capability = StateCapability(attribute.GetStateType());
  if (!capability) {
    return;
  }
  if (attribute.GetStateValue() == StateAttribute::StateValue::ENABLED) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

void OpenGLRenderer::PushState(StateGroup group) {
  if (group != StateGroup_Unlit) {
    return;
  }
  glPushAttrib(GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_FOG_BIT | GL_LIGHTING_BIT);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  glDisable(GL_FOG);
  glShadeModel(GL_FLAT);
}

void OpenGLRenderer::PopState() { glPopAttrib(); }

void OpenGLRenderer::PushMatrix() { glPushMatrix(); }

void OpenGLRenderer::PopMatrix() { glPopMatrix(); }

void OpenGLRenderer::SetMatrix(const Matrix4& matrix) {
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(glm::value_ptr(matrix));
}

Matrix4 OpenGLRenderer::GetMatrix(MatrixType type) {
  switch (type) {
    case ProjectionMatrix:
      return ReadMatrix(GL_PROJECTION_MATRIX);
    case ViewMatrix:
    case WorldMatrix:
    case WorldViewMatrix:
      return ReadMatrix(GL_MODELVIEW_MATRIX);
    default:
      return Matrix4(1.0f);
  }
}

Matrix4 OpenGLRenderer::GetProjectionViewMatrix() {
  return ReadMatrix(GL_PROJECTION_MATRIX) * ReadMatrix(GL_MODELVIEW_MATRIX);
}

void OpenGLRenderer::MultiplyMatrix(const Matrix4& matrix) { glMultMatrixf(glm::value_ptr(matrix)); }

void OpenGLRenderer::SetTransform(const Transform& transform) {
  const Vector3& p = transform.Position();
  const Quaternion& q = transform.Orientation();
  const Vector3& s = transform.Scale();
  glTranslatef(p.x, p.y, p.z);
  // A w just outside [-1, 1] from rounding would make the angle not a number.
  const float w = std::clamp(q.w, -1.0f, 1.0f);
  const float d = 1.0f - w * w;
  Vector3 axis(0.0f, 0.0f, 1.0f);
  if (d > 0.0f) {
    axis = Vector3(q.x, q.y, q.z) * (1.0f / std::sqrt(d));
  }
  const float angle = std::acos(w) * 2.0f * 180.0f / 3.1415927f;
  glRotatef(angle, axis.x, axis.y, axis.z);
  glScalef(s.x, s.y, s.z);
}

void OpenGLRenderer::SetViewTransform(float fov, int width, int height, float zNear, float zFar, const Matrix4& view) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  gluPerspective(fov, aspect, zNear, zFar);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(glm::value_ptr(view));
}

void OpenGLRenderer::SwapWindow() {}

void OpenGLRenderer::SetViewport(int x, int y, int width, int height) { glViewport(x, y, width, height); }

void OpenGLRenderer::BeginScene() { glLoadIdentity(); }

void OpenGLRenderer::EndScene() {}

void OpenGLRenderer::SetBlendFunction(const BlendFunction& function) {
  glBlendFunc(Lookup(kBlendFactors, function.GetSourceFactor(), GL_ONE),
              Lookup(kBlendFactors, function.GetDestinationFactor(), GL_ZERO));
}

void OpenGLRenderer::SetDepthFunction(const DepthFunction& function) {
  glDepthFunc(Lookup(kDepthFunctions, function.GetFunction(), GL_LESS));
}

void OpenGLRenderer::SetClearColor(const Vector4& colour) { glClearColor(colour.r, colour.g, colour.b, colour.a); }

void OpenGLRenderer::SetColor(const Vector4& colour) const { glColor4f(colour.r, colour.g, colour.b, colour.a); }

void OpenGLRenderer::SetColor(const Vector3& colour) { glColor3f(colour.r, colour.g, colour.b); }

void OpenGLRenderer::SetColorUB(int colour) const {
  const auto bits = static_cast<uint32_t>(colour);
  glColor3ub(static_cast<GLubyte>(bits & 0xFF), static_cast<GLubyte>((bits >> 8) & 0xFF),
             static_cast<GLubyte>((bits >> 16) & 0xFF));
}

void OpenGLRenderer::SetCullFace(const CullFace& face) {
  if (const GLenum glFace = Lookup(kFaces, face.GetFace())) {
    glCullFace(glFace);
  }
}

void OpenGLRenderer::SetLineWidth(float width) { glLineWidth(width); }

void OpenGLRenderer::SetPolygonMode(const PolygonMode& mode) {
  const GLenum face = Lookup(kFaces, mode.GetFace());
  const GLenum glMode = Lookup(kPolygonModes, mode.GetMode());
  if (face && glMode) {
    glPolygonMode(face, glMode);
  }
}

void OpenGLRenderer::SetPolygonOffset(float factor, float units) { glPolygonOffset(factor, units); }

void OpenGLRenderer::Clear(unsigned int glMask) { glClear(glMask); }

void OpenGLRenderer::Flip() {
  activeQueue_->Flush(time_);
  diagnostics_ = frameDiagnostics_;
  frameDiagnostics_ = Diagnostics();
}

void OpenGLRenderer::AttachToRenderStream(PickableSceneItem& item) { activeQueue_->Enqueue(item); }

bool OpenGLRenderer::IsDepthBufferEnabled() {
  GLboolean mask = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  return mask == GL_TRUE;
}

void OpenGLRenderer::EnableDepthBuffer(bool enable) { glDepthMask(enable ? GL_TRUE : GL_FALSE); }

void OpenGLRenderer::GetColorWriteMask(bool& r, bool& g, bool& b, bool& a) {
  GLboolean mask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  r = mask[0] != 0;
  g = mask[1] != 0;
  b = mask[2] != 0;
  a = mask[3] != 0;
}

void OpenGLRenderer::SetColorWriteMask(bool r, bool g, bool b, bool a) { glColorMask(r, g, b, a); }

void OpenGLRenderer::EnableScissorTest() { glEnable(GL_SCISSOR_TEST); }

void OpenGLRenderer::DisableScissorTest() { glDisable(GL_SCISSOR_TEST); }

void OpenGLRenderer::SetScissorRegion(int x, int y, int width, int height) { glScissor(x, y, width, height); }

void OpenGLRenderer::SetRenderMethod(RenderMethod method) {
  if (activeQueue_) {
    activeQueue_->SetActive(false);
  }
  activeQueue_ = method == RenderMethod_ByMaterial ? static_cast<RenderQueueBase*>(&renderByMaterialQueue_)
                                                   : static_cast<RenderQueueBase*>(&renderQueue_);
  activeQueue_->SetRenderer(this);
  activeQueue_->SetActive(true);
}

void OpenGLRenderer::PushMaterial(const Material& material) {
  ++frameDiagnostics_.bindCount;
  if (SimpleShader* shader = material.GetShader()) {
    shader->Render(time_, *this);
  }
}

void OpenGLRenderer::PopMaterial(const Material& material) {
  if (SimpleShader* shader = material.GetShader()) {
    shader->RenderPost(time_, *this);
  }
}

void OpenGLRenderer::SetTexture(const TextureInstance& instance) {
  ++frameDiagnostics_.bindCount;
  instance.Prepare();
  glActiveTexture(GL_TEXTURE0 + instance.GetTextureUnit());
  if (const GLenum mode = Lookup(kEnvironmentModes, instance.GetEnvironmentMode())) {
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(mode));
  }
  if (const GLenum target = Lookup(kTextureTargets, instance.GetTextureType())) {
    glBindTexture(target, instance.GetTextureID());
  }
}

void OpenGLRenderer::SetTexture(const Texture& texture) {
  ++frameDiagnostics_.bindCount;
  glActiveTexture(GL_TEXTURE0 + texture.GetTextureUnit());
  const GLenum target = Lookup(kTextureTargets, texture.GetTextureType());
  if (target) {
    glBindTexture(target, texture.GetTextureID());
  }
  if (const GLenum mode = Lookup(kEnvironmentModes, texture.GetEnvironmentMode())) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(mode));
  }
  if (target) {
    if (const GLenum filter = Lookup(kMinFilters, texture.GetMinFilter())) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    }
    if (const GLenum filter = Lookup(kMagFilters, texture.GetMagFilter())) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    }
  }
  if (const GLenum combine = Lookup(kCombineFunctions, texture.GetCombineRGB())) {
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, static_cast<GLint>(combine));
  }
  if (target) {
    if (const GLenum wrap = Lookup(kWrapModes, texture.GetWrapU())) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    }
    if (const GLenum wrap = Lookup(kWrapModes, texture.GetWrapV())) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
    }
  }
  if (const GLenum source = Lookup(kCombineSources, texture.GetSource0())) {
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, static_cast<GLint>(source));
  }
  if (const GLenum source = Lookup(kCombineSources, texture.GetSource1())) {
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, static_cast<GLint>(source));
  }
  if (const GLenum source = Lookup(kCombineSources, texture.GetSource2())) {
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, static_cast<GLint>(source));
  }
}

void OpenGLRenderer::SetShadeModel(const ShadeModel& model) {
  glShadeModel(model.GetModel() == 1 ? GL_SMOOTH : GL_FLAT);
}

unsigned int OpenGLRenderer::CreateOcclusionQuery() {
  GLuint query = 0;
  glGenQueries(1, &query);
  return query;
}

void OpenGLRenderer::DestroyOcclusionQuery(unsigned int query) { glDeleteQueries(1, &query); }

int OpenGLRenderer::GetOcclusionQueryResult(unsigned int query, QueryType type) const {
  GLuint value = 0;
  glGetQueryObjectuiv(query, type == QueryResultAvailable ? GL_QUERY_RESULT_AVAILABLE : GL_QUERY_RESULT, &value);
  return static_cast<int>(value);
}

void OpenGLRenderer::BeginOcclusionQuery(unsigned int query) { glBeginQuery(GL_SAMPLES_PASSED, query); }

void OpenGLRenderer::EndOcclusionQuery() { glEndQuery(GL_SAMPLES_PASSED); }

void OpenGLRenderer::BindFrameBuffer(FrameBufferTarget target, int frameBuffer) {
  if (target != FrameBuffer) {
    throw Exception(kSourceFile, kBindFrameBufferLine, "Unsupported framebuffer type");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameBuffer));
}

void OpenGLRenderer::SetFrameBufferDefault(int frameBuffer) { defaultFrameBuffer_ = frameBuffer; }

void OpenGLRenderer::BindFrameBufferDefault(FrameBufferTarget target) {
  if (target != FrameBuffer) {
    throw Exception(kSourceFile, kBindDefaultFrameBufferLine, "Unsupported framebuffer type");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(defaultFrameBuffer_));
}

std::string OpenGLRenderer::GetString(const RendererInfoEnum& info) {
  static const GLenum names[] = {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_EXTENSIONS};
  const int value = static_cast<int>(info);
  if (value < 0 || value > 3) {
    return "Not Supported";
  }
  const GLubyte* text = glGetString(names[value]);
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

int OpenGLRenderer::GetMaxLights() const {
  GLint maxLights = 0;
  glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
  return maxLights;
}

Vector3 OpenGLRenderer::Unproject(int x, int y, float depth) {
  GLdouble modelview[16];
  GLdouble projection[16];
  GLint viewport[4] = {0, 0, 0, 0};
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glPixelTransferf(GL_DEPTH_SCALE, 1.0f);
  glPixelTransferf(GL_DEPTH_BIAS, 0.0f);
  const float windowY = static_cast<float>(viewport[3]) - static_cast<float>(y);
  float windowZ = depth;
  if (!(depth >= 0.0f && depth <= 1.0f)) {
    // The pixel under the position: row height - 1 - y is the last row for y = 0.
    windowZ = 1.0f;
    glReadPixels(x, viewport[3] - 1 - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &windowZ);
  }
  GLdouble objectX = 0.0, objectY = 0.0, objectZ = 0.0;
  if (gluUnProject(static_cast<double>(static_cast<float>(x)), windowY, windowZ, modelview, projection, viewport,
                   &objectX, &objectY, &objectZ) != GL_TRUE) {
    throw Exception(kSourceFile, kUnprojectFailedLine, "Couldn't unproject point");
  }
  return Vector3(static_cast<float>(objectX), static_cast<float>(objectY), static_cast<float>(objectZ));
}

int OpenGLRenderer::GetColorAtScreenLocation(int x, int y) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (x < 0 || y < 0 || x >= viewport[2] || y >= viewport[3]) {
    return 0;
  }
  GLubyte pixel[4] = {0, 0, 0, 0};
  glReadPixels(x, viewport[3] - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  return pixel[0] | (pixel[1] << 8) | (pixel[2] << 16);
}

const IRenderer::Diagnostics& OpenGLRenderer::GetDiagnostics() const { return diagnostics_; }

void OpenGLRenderer::IncrementRenderedObjectCount() { ++frameDiagnostics_.renderedObjectCount; }

}  // namespace morvex
