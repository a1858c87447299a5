// Receives mouse movement, buttons and wheel.
#pragma once

#include <morvex/Mouse.h>

namespace morvex {

class IMouseListener {
 public:
  virtual void OnMouseMove(Mouse::ButtonEnum button, int x, int y) = 0;
  virtual void OnMouseButtonUp(Mouse::ButtonEnum button) = 0;
  virtual void OnMouseButtonDown(Mouse::ButtonEnum button) = 0;
  virtual void OnMouseWheel(int delta) = 0;

 protected:
  virtual ~IMouseListener();
};

}  // namespace morvex
