// The renderer interface: everything the core, items and tools draw goes through it.
// The order of the virtual operations is part of the contract with renderer modules.
#pragma once

#include <morvex/Font.h>
#include <morvex/IWindowListener.h>
#include <morvex/Types.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace morvex {

class AbstractSceneItemFactory;
class BlendFunction;
class BoundingBox;
class BoundingSphere;
class Camera;
class CullFace;
class DepthFunction;
class Frustum;
class Light;
class LightModel;
class Material;
class Mesh;
class MeshInstance;
class PickableSceneItem;
class PolygonMode;
class Ray;
class ShadeModel;
class StateAttribute;
class Texture;
class TextureInstance;
class Transform;
class VertexBuffer;

class IRenderer : public IWindowListener {
 public:
  // bindCount: material pushes and texture binds of a frame; renderedObjectCount: drawn, unoccluded items.
  struct Diagnostics {
    int32_t bindCount = 0;
    int32_t renderedObjectCount = 0;
  };
  // Fixed underlying types: callers may pass values outside the named ones, which the renderer
  // must map to its defaults without undefined behaviour.
  // StateGroup_Unlit saves the state and disables lighting and texturing.
  enum StateGroup : int32_t { StateGroup_Unlit = 0, StateGroup_All = 1 };
  enum RenderMethod : int32_t { RenderMethod_Default = 0, RenderMethod_ByMaterial = 1 };
  enum FrameBufferTarget : int32_t { ReadFrameBuffer = 0, DrawFrameBuffer = 1, FrameBuffer = 2 };
  enum QueryType : int32_t { QueryResultAvailable = 0, QueryResult = 1 };
  enum RendererInfoEnum : int32_t { Vendor = 0, Renderer = 1, Version = 2, Extensions = 3 };

  ~IRenderer() override;

  virtual void Init(HWND, Rectangle) = 0;
  virtual void InitWithSDLWindow(void*) = 0;
  virtual void Destroy() = 0;
  virtual void SetTime(double) = 0;

  virtual int GetFactoryCount() const = 0;
  virtual AbstractSceneItemFactory* GetFactory(int) = 0;
  virtual void OnCreated(Light&) = 0;
  virtual void OnAboutToDestroy(Light&) = 0;

  virtual Font* CreateFont(Font::Type, int size, const std::string& face) = 0;
  virtual Font* CreateFont() = 0;
  virtual Texture* CreateTexture() = 0;
  virtual VertexBuffer* CreateVertexBuffer() = 0;

  virtual void SetStateAttribute(const StateAttribute&) = 0;
  virtual void PushState(StateGroup) = 0;
  virtual void PopState() = 0;
  virtual void PushMatrix() = 0;
  virtual void PopMatrix() = 0;
  virtual void SetMatrix(const Matrix4&) = 0;
  virtual Matrix4 GetMatrix(MatrixType) = 0;
  virtual Matrix4 GetProjectionViewMatrix() = 0;
  virtual void MultiplyMatrix(const Matrix4&) = 0;
  virtual void SetTransform(const Transform&) = 0;
  virtual void SetViewTransform(float fov, int width, int height, float zNear, float zFar, const Matrix4& view) = 0;
  virtual void SwapWindow() = 0;
  virtual void SetViewport(int x, int y, int width, int height) = 0;
  virtual void BeginScene() = 0;
  virtual void EndScene() = 0;

  virtual void SetBlendFunction(const BlendFunction&) = 0;
  virtual void SetDepthFunction(const DepthFunction&) = 0;
  virtual void SetClearColor(const Vector4&) = 0;
  virtual void SetColor(const Vector4&) const = 0;
  virtual void SetColor(const Vector3&) = 0;
  virtual void SetColorUB(int) const = 0;
  virtual void SetCullFace(const CullFace&) = 0;
  virtual void SetLineWidth(float) = 0;
  virtual void SetPolygonMode(const PolygonMode&) = 0;
  virtual void SetPolygonOffset(float factor, float units) = 0;
  virtual void Clear(unsigned int glMask) = 0;

  virtual void Flip() = 0;
  virtual void AttachToRenderStream(PickableSceneItem&) = 0;

  virtual bool IsDepthBufferEnabled() = 0;
  virtual void EnableDepthBuffer(bool) = 0;
  virtual void GetColorWriteMask(bool& r, bool& g, bool& b, bool& a) = 0;
  virtual void SetColorWriteMask(bool r, bool g, bool b, bool a) = 0;
  virtual void EnableScissorTest() = 0;
  virtual void DisableScissorTest() = 0;
  virtual void SetScissorRegion(int x, int y, int width, int height) = 0;

  // An arc arrow.
  virtual void Render(float, float, float, float, float, float, float, float, float, unsigned int colour) = 0;
  // A vertex marker.
  virtual void Render(float x, float y, float z, unsigned int colour) = 0;
  // A circle.
  virtual void Render(float x, float y, float z, float radius, unsigned int colour) = 0;
  virtual void Render(const Frustum&) = 0;
  virtual void Render(const Camera&) = 0;
  // A line.
  virtual void Render(const Vector3& from, const Vector3& to) = 0;
  virtual void Render(const Ray&) = 0;
  virtual void Render(const Mesh&) = 0;
  virtual void Render(const MeshInstance&) = 0;
  virtual void Render(const LightModel&) = 0;
  virtual void Render(const Light&, bool atOrigin) = 0;
  virtual void Render(const BoundingSphere&) = 0;
  virtual void Render(const BoundingBox&) = 0;

  virtual void SetRenderMethod(RenderMethod) = 0;
  virtual void PushMaterial(const Material&) = 0;
  virtual void PopMaterial(const Material&) = 0;
  virtual void SetTexture(const TextureInstance&) = 0;
  virtual void SetTexture(const Texture&) = 0;
  virtual void SetShadeModel(const ShadeModel&) = 0;

  virtual unsigned int CreateOcclusionQuery() = 0;
  virtual void DestroyOcclusionQuery(unsigned int) = 0;
  virtual int GetOcclusionQueryResult(unsigned int, QueryType) const = 0;
  virtual void BeginOcclusionQuery(unsigned int) = 0;
  virtual void EndOcclusionQuery() = 0;

  virtual void BindFrameBuffer(FrameBufferTarget, int) = 0;
  virtual void SetFrameBufferDefault(int) = 0;
  virtual void BindFrameBufferDefault(FrameBufferTarget) = 0;

  virtual std::string GetString(const RendererInfoEnum&) = 0;
  virtual int GetMaxLights() const = 0;
  virtual Vector3 Unproject(int x, int y, float depth) = 0;
  virtual int GetColorAtScreenLocation(int x, int y) = 0;
  virtual const Diagnostics& GetDiagnostics() const = 0;
  virtual void IncrementRenderedObjectCount() = 0;
};

}  // namespace morvex
