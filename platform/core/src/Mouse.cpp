#include <morvex/Mouse.h>

namespace morvex {

Mouse::Mouse() = default;

Mouse& Mouse::GetInstance() {
  static Mouse instance;
  return instance;
}

const Mouse::Point& Mouse::GetPosition() { return position_; }
float Mouse::GetSensitivity() const { return sensitivity_; }

bool Mouse::IsButtonDown(ButtonEnum button) const { return button > UNDEFINED && button <= MIDDLE && down_[button]; }

void Mouse::SetPosition(int x, int y) {
  position_.x = x;
  position_.y = y;
}

void Mouse::SetButton(ButtonEnum button, bool down) {
  if (button > UNDEFINED && button <= MIDDLE) down_[button] = down;
}

void Mouse::ResetForTests() { *this = Mouse(); }

}  // namespace morvex
