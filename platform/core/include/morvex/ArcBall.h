// A camera that orbits its look-at point when dragged with the mouse: each
// pixel dragged turns it by the step, in degrees, while it captures input.
#pragma once

#include <morvex/Camera.h>
#include <morvex/IKeyboardListener.h>
#include <morvex/IMouseListener.h>

namespace morvex {

class ArcBall : public Camera, public IMouseListener, public IKeyboardListener {
 public:
  explicit ArcBall(AbstractSceneItemFactory&);
  ~ArcBall() override;

  void SetStep(float degreesPerPixel);
  float GetStep() const;

  bool GetIsMouseListener() const override;     // true
  bool GetIsKeyboardListener() const override;  // true
  void OnMouseMove(Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(Mouse::ButtonEnum button) override;
  void OnMouseButtonDown(Mouse::ButtonEnum button) override;
  void OnMouseWheel(int delta) override;
  void OnKeyDown(Keyboard::Key key) override;
  void OnKeyUp(Keyboard::Key key) override;
  void OnSize(int width, int height) override;
  void OnActiveStateChanged(bool active) override;

  // Turns the eye about the look-at point by the drag seen since the last
  // update: across the screen about the up vector, along it about the side.
  void UpdateViewpoint(double time, IRenderer& renderer) override;
  void RenderPost(double time, IRenderer& renderer) override;
  void ExtendPropertyMap() override;  // the camera's, then "Step"
  void ExtendSignalMap() override;    // the camera's

 private:
  void ForgetDrag();

  float step_ = 1.0f;
  bool buttonDown_ = false;
  bool havePointer_ = false;
  int lastX_ = 0, lastY_ = 0;
  float pendingX_ = 0.0f, pendingY_ = 0.0f;
};

ArcBall* CastSceneItemToArcBall(SceneItem*);  // another class: null

}  // namespace morvex
