// A camera panned or rotated by mouse drags, the mode switched by keys; this
// stand-in keeps the mode and listens to keyboard and mouse.
#pragma once

#include <morvex/Camera.h>
#include <morvex/IKeyboardListener.h>
#include <morvex/IMouseListener.h>

namespace morvex {

class SimpleCamera : public Camera, public IKeyboardListener, public IMouseListener {
 public:
  // A fixed underlying type: scripts pass any number through unchecked.
  enum Mode : int { Pan = 0, Rotate = 1 };

  explicit SimpleCamera(AbstractSceneItemFactory&);
  ~SimpleCamera() override;

  void SetMode(Mode mode);
  Mode GetMode() const;
  void ActivatePanMode();
  void ActivateRotateMode();

  bool GetIsKeyboardListener() const override;  // true
  void OnKeyDown(Keyboard::Key key) override;
  void OnKeyUp(Keyboard::Key key) override;
  bool GetIsMouseListener() const override;  // true
  void OnMouseMove(Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(Mouse::ButtonEnum button) override;
  void OnMouseButtonDown(Mouse::ButtonEnum button) override;
  void OnMouseWheel(int delta) override;
  void OnActiveStateChanged(bool active) override;
  void ExtendPropertyMap() override;  // the camera's, then "Mode"
  void ExtendSlotMap() override;      // the camera's, then "ActivatePanMode" and "ActivateRotateMode"

 private:
  Mode mode_ = Rotate;
};

SimpleCamera* CastSceneItemToSimpleCamera(SceneItem*);  // another class: null

}  // namespace morvex
