// The mouse state: position and buttons, fed by the SDK's mouse events.
#pragma once

namespace morvex {

class Mouse {
 public:
  // A fixed type: scripts pass any number, and every int is a value of it.
  enum ButtonEnum : int { UNDEFINED = 0, LEFT = 1, RIGHT = 2, MIDDLE = 3 };
  struct Point {
    int x = 0, y = 0;
  };
  static Mouse& GetInstance();
  const Point& GetPosition();
  float GetSensitivity() const;  // 1 unless set
  bool IsButtonDown(ButtonEnum) const;
  void SetPosition(int x, int y);
  void SetButton(ButtonEnum, bool down);  // UNDEFINED and unknown buttons are ignored
  void ResetForTests();

 private:
  Mouse();
  Point position_;
  float sensitivity_ = 1.0f;
  bool down_[4] = {};
};

}  // namespace morvex
