// A camera walked with W/A/S/D and turned by dragging the mouse, while the
// camera captures input.
#pragma once

#include <morvex/Camera.h>
#include <morvex/IKeyboardListener.h>
#include <morvex/IMouseListener.h>

namespace morvex {

class FirstPersonCamera : public Camera, public IMouseListener, public IKeyboardListener {
 public:
  explicit FirstPersonCamera(AbstractSceneItemFactory& factory);
  ~FirstPersonCamera() override;
  FirstPersonCamera& operator=(const FirstPersonCamera& other);
  SceneItem& operator=(const SceneItem& other) override;

  void SetSpeed(float unitsPerSecond);
  float GetSpeed() const;
  void SetPixelsPerRadianOfRotation(float pixels);
  float GetPixelsPerRadianOfRotation() const;

  void UpdateViewpoint(double time, IRenderer& renderer) override;
  bool GetIsMouseListener() const override;
  bool GetIsKeyboardListener() const override;
  void OnMouseMove(Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(Mouse::ButtonEnum button) override;
  void OnMouseButtonDown(Mouse::ButtonEnum button) override;
  void OnMouseWheel(int delta) override;
  void OnKeyDown(Keyboard::Key key) override;
  void OnKeyUp(Keyboard::Key key) override;
  void OnActiveStateChanged(bool active) override;
  void Serialize(Archive& archive) override;
  void RenderPost(double time, IRenderer& renderer) override;
  void ExtendPropertyMap() override;

 private:
  void ForgetInput();

  float speed_ = 10.0f;
  float pixelsPerRadian_ = 200.0f;
  bool forward_ = false, backward_ = false, left_ = false, right_ = false;
  bool buttonDown_ = false;
  bool havePointer_ = false;
  int lastX_ = 0, lastY_ = 0;
  float pendingYawPixels_ = 0.0f, pendingPitchPixels_ = 0.0f;
  bool haveLastTime_ = false;
  double lastTime_ = 0.0;
};

FirstPersonCamera* CastSceneItemToFirstPersonCamera(SceneItem* item);

}  // namespace morvex
