#include "CoreTest.h"

#include <morvex/Keyboard.h>
#include <morvex/Mouse.h>

#include <gtest/gtest.h>

namespace {

using morvex::Keyboard;
using morvex::Mouse;

// Scripts and tools name keys by these numbers.
static_assert(Keyboard::RETURN == 8 && Keyboard::SHIFT == 9 && Keyboard::CONTROL == 10 && Keyboard::ESCAPE == 14,
              "control keys");
static_assert(Keyboard::A == 31 && Keyboard::G == 37 && Keyboard::L == 42 && Keyboard::Z == 56, "letters");
static_assert(Keyboard::NUMPAD0 == 57 && Keyboard::NUMPAD9 == 66 && Keyboard::MULTIPLY == 67 && Keyboard::DIVIDE == 72,
              "keypad");
static_assert(Keyboard::F1 == 73 && Keyboard::F24 == 96 && Keyboard::NUMLOCK == 97 && Keyboard::SCROLL == 98 &&
                  Keyboard::KEYCOUNT == 99,
              "function keys and the count");

class InputTest : public morvex::testing::CoreTest {};

TEST_F(InputTest, KeysOutsideTheTableAreIgnored) {
  Keyboard& keyboard = Keyboard::GetInstance();
  for (int code : {-1, 99, 100, 100000}) {
    const auto key = static_cast<Keyboard::Key>(code);
    keyboard.OnKeyDown(key);
    EXPECT_FALSE(keyboard.IsKeyDown(key)) << code;
    keyboard.OnKeyUp(key);
  }
  keyboard.OnKeyDown(Keyboard::SCROLL);
  keyboard.OnKeyDown(Keyboard::UNDEFINED);
  EXPECT_TRUE(keyboard.IsKeyDown(Keyboard::SCROLL));
  EXPECT_FALSE(keyboard.IsKeyDown(Keyboard::NUMLOCK));
  keyboard.OnKeyUp(Keyboard::SCROLL);
  EXPECT_FALSE(keyboard.IsKeyDown(Keyboard::SCROLL));
}

TEST_F(InputTest, MouseKeepsPositionAndKnownButtons) {
  Mouse& mouse = Mouse::GetInstance();
  EXPECT_EQ(1.0f, mouse.GetSensitivity());
  mouse.SetPosition(-4, 9);
  EXPECT_EQ(-4, mouse.GetPosition().x);
  EXPECT_EQ(9, mouse.GetPosition().y);
  mouse.SetButton(Mouse::MIDDLE, true);
  mouse.SetButton(Mouse::UNDEFINED, true);
  mouse.SetButton(static_cast<Mouse::ButtonEnum>(17), true);
  EXPECT_TRUE(mouse.IsButtonDown(Mouse::MIDDLE));
  EXPECT_FALSE(mouse.IsButtonDown(Mouse::LEFT));
  EXPECT_FALSE(mouse.IsButtonDown(Mouse::UNDEFINED));
  EXPECT_FALSE(mouse.IsButtonDown(static_cast<Mouse::ButtonEnum>(17)));
}

}  // namespace
