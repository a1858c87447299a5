// A camera that orbits its look-at point when dragged with the mouse; this
// stand-in keeps the step and listens to mouse and keyboard.
#pragma once

#include <morvex/Camera.h>
#include <morvex/IKeyboardListener.h>
#include <morvex/IMouseListener.h>

namespace morvex {

class ArcBall : public Camera, public IMouseListener, public IKeyboardListener {
 public:
  explicit ArcBall(AbstractSceneItemFactory&);
  ~ArcBall() override;

  void SetStep(float step);
  float GetStep() const;

  bool GetIsMouseListener() const override;     // true
  bool GetIsKeyboardListener() const override;  // true
  void OnMouseMove(Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(Mouse::ButtonEnum button) override;
  void OnMouseButtonDown(Mouse::ButtonEnum button) override;
  void OnMouseWheel(int delta) override;
  void OnKeyDown(Keyboard::Key key) override;
  void OnKeyUp(Keyboard::Key key) override;

 private:
  float step_ = 1.0f;
};

ArcBall* CastSceneItemToArcBall(SceneItem*);  // another class: null

}  // namespace morvex
