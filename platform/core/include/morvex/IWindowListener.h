// Receives window size and activation changes.
#pragma once

namespace morvex {

class IWindowListener {
 public:
  virtual void OnSize(int w, int h) = 0;
  virtual void OnActiveStateChanged(bool active) = 0;

 protected:
  // After the members, so implementers' slot order starts with OnSize.
  virtual ~IWindowListener();
};

}  // namespace morvex
