// The keyboard state: which keys are down, fed by the SDK's key events.
#pragma once

namespace morvex {

class Keyboard {
 public:
  // A fixed type: scripts pass any number, and every int is a value of it.
  enum Key : int {
    UNDEFINED = 0,
    LBUTTON = 1,
    RBUTTON = 2,
    CANCEL = 3,
    MBUTTON = 4,
    BACK = 5,
    TAB = 6,
    CLEAR = 7,
    RETURN = 8,
    SHIFT = 9,
    CONTROL = 10,
    MENU = 11,
    PAUSE = 12,
    CAPITAL = 13,
    ESCAPE = 14,
    SPACE = 15,
    PRIOR = 16,
    NEXT = 17,
    END = 18,
    HOME = 19,
    LEFT = 20,
    UP = 21,
    RIGHT = 22,
    DOWN = 23,
    SELECT = 24,
    PRINT = 25,
    EXECUTE = 26,
    SNAPSHOT = 27,
    INSERT = 28,
    DELETE_KEY = 29,
    HELP = 30,
    A = 31,
    B = 32,
    C = 33,
    D = 34,
    E = 35,
    F = 36,
    G = 37,
    H = 38,
    I = 39,
    J = 40,
    K = 41,
    L = 42,
    M = 43,
    N = 44,
    O = 45,
    P = 46,
    Q = 47,
    R = 48,
    S = 49,
    T = 50,
    U = 51,
    V = 52,
    W = 53,
    X = 54,
    Y = 55,
    Z = 56,
    NUMPAD0 = 57,
    NUMPAD1 = 58,
    NUMPAD2 = 59,
    NUMPAD3 = 60,
    NUMPAD4 = 61,
    NUMPAD5 = 62,
    NUMPAD6 = 63,
    NUMPAD7 = 64,
    NUMPAD8 = 65,
    NUMPAD9 = 66,
    MULTIPLY = 67,
    ADD = 68,
    SEPARATOR = 69,
    SUBTRACT = 70,
    DECIMAL = 71,
    DIVIDE = 72,
    F1 = 73,
    F2 = 74,
    F3 = 75,
    F4 = 76,
    F5 = 77,
    F6 = 78,
    F7 = 79,
    F8 = 80,
    F9 = 81,
    F10 = 82,
    F11 = 83,
    F12 = 84,
    F13 = 85,
    F14 = 86,
    F15 = 87,
    F16 = 88,
    F17 = 89,
    F18 = 90,
    F19 = 91,
    F20 = 92,
    F21 = 93,
    F22 = 94,
    F23 = 95,
    F24 = 96,
    NUMLOCK = 97,
    SCROLL = 98,
    KEYCOUNT = 99
  };
  static Keyboard& GetInstance();
  // Keys outside UNDEFINED..SCROLL are ignored and never down.
  void OnKeyDown(Key);
  void OnKeyUp(Key);
  bool IsKeyDown(Key) const;
  void ResetForTests();

 private:
  Keyboard();
  bool down_[KEYCOUNT] = {};
};

}  // namespace morvex
