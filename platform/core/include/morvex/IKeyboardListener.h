// Receives key presses and releases.
#pragma once

#include <morvex/Keyboard.h>

namespace morvex {

class IKeyboardListener {
 public:
  virtual void OnKeyDown(Keyboard::Key key) = 0;
  virtual void OnKeyUp(Keyboard::Key key) = 0;

 protected:
  virtual ~IKeyboardListener();
};

}  // namespace morvex
