// The scene's eye: where it stands, where it looks, how it projects, and
// whether clicks through it pick items. The active camera drives the frame.
#pragma once

#include <morvex/BranchSceneItem.h>
#include <morvex/Frustum.h>
#include <morvex/IWindowListener.h>
#include <morvex/Signal.h>
#include <morvex/Types.h>

namespace morvex {

class IRenderer;
class Archive;
class PickableSceneItem;

// How a camera finds the item under the mouse: by the colour ids the
// renderer draws, or by the mouse ray against the items' bounding spheres.
struct Picker {
  enum Type { ColourIdPicking = 0, BoundingVolumePicking = 1 };
};

class Camera : public BranchSceneItem, public IWindowListener {
 public:
  explicit Camera(AbstractSceneItemFactory& factory);
  ~Camera() override;

  void SetHasChanged(bool changed) override;
  bool GetIsWindowListener() const override;
  bool GetIsCamera() const override;
  void Render(double time, IRenderer& renderer) override;
  void RenderPost(double time, IRenderer& renderer) override;
  void ResetRendererState(IRenderer& renderer) override;
  void OnSignalConnectedToSlot(const AbstractSignal& signal) override;
  SceneItem& operator=(const SceneItem& other) override;
  Camera& operator=(const Camera& other);
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;

  void OnSize(int width, int height) override;
  void OnActiveStateChanged(bool active) override;

  // Moves the viewpoint before the camera's matrices are set; input-driven
  // cameras override it.
  virtual void UpdateViewpoint(double time, IRenderer& renderer);

  void SetActive(bool active);
  bool GetActive() const;
  void Activate();
  void Deactivate();
  void SetCaptureInput(bool capture);
  bool GetCaptureInput() const;

  void SetPosition(const Vector3& position);
  const Vector3& GetPosition() const { return position_; }
  void SetLookAt(const Vector3& lookAt);
  const Vector3& GetLookAt() const;
  void SetUp(const Vector3& up);
  const Vector3& GetUp() const;
  // The view matrix. Setting it directly also moves position, look-at and up
  // so that they describe the same view.
  void SetLocalMatrix(const Matrix4& view);
  const Matrix4& GetLocalMatrix() const;

  Frustum& GetFrustum();
  bool GetShowFrustum() const;
  void SetShowFrustum(bool show);
  void SetNearClipPlane(float zNear);
  float GetNearClipPlane() const;
  void SetFarClipPlane(float zFar);
  float GetFarClipPlane() const;
  void SetFieldOfView(float degrees);
  float GetFieldOfView() const;

  void SetPickingEnabled(bool enabled);
  bool GetPickingEnabled() const;
  void SetPickingType(Picker::Type type);
  Picker::Type GetPickingType() const;
  void SetDebugPicking(bool debug);
  bool GetDebugPicking() const;

  VoidSignalForSceneItem activated_;
  Vector3SignalForSceneItem positionChanged_, viewDirectionChanged_;

 private:
  friend class CameraManager;
  void RebuildLocalMatrix();
  void UpdateFrustum();
  void PickUnderMouse(double time, IRenderer& renderer);
  PickableSceneItem* PickByBoundingVolume(IRenderer& renderer, int x, int y);

  bool active_ = false;
  bool captureInput_ = true;
  Vector3 position_{0.0f, 0.0f, 10.0f};
  Vector3 lookAt_{0.0f, 0.0f, 0.0f};
  Vector3 up_{0.0f, 1.0f, 0.0f};
  Matrix4 localMatrix_;
  Frustum frustum_;
  bool showFrustum_ = false;
  float near_ = 0.1f;
  float far_ = 1000.0f;
  float fieldOfView_ = 45.0f;
  int width_ = 800;
  int height_ = 600;
  bool pickingEnabled_ = false;
  Picker::Type pickingType_ = Picker::ColourIdPicking;
  bool debugPicking_ = false;
  bool leftButtonWasDown_ = false;
  bool viewPushed_ = false;
};

Camera* CastSceneItemToCamera(SceneItem* item);

}  // namespace morvex
