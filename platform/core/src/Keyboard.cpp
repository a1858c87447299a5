#include <morvex/Keyboard.h>

namespace morvex {

namespace {
bool InRange(Keyboard::Key key) { return key >= Keyboard::UNDEFINED && key < Keyboard::KEYCOUNT; }
}  // namespace

Keyboard::Keyboard() = default;

Keyboard& Keyboard::GetInstance() {
  static Keyboard instance;
  return instance;
}

void Keyboard::OnKeyDown(Key key) {
  if (InRange(key)) down_[key] = true;
}

void Keyboard::OnKeyUp(Key key) {
  if (InRange(key)) down_[key] = false;
}

bool Keyboard::IsKeyDown(Key key) const { return InRange(key) && down_[key]; }

void Keyboard::ResetForTests() { *this = Keyboard(); }

}  // namespace morvex
