// A derived object passed where a base is expected reaches the core as the
// address of that base's part: moved for a base that is not the first.
#include <gtest/gtest.h>

#include <LuaState.h>
#include <ProbeClasses.h>

namespace {

struct Case {
  const char* name;
  const char* make;  // a chunk that leaves the object in the global `object`
};

class UpCast : public ::testing::TestWithParam<Case> {};

TEST_P(UpCast, EachBaseGetsItsOwnSubobject) {
  morvex::testing::LuaState lua;
  ASSERT_EQ(lua.Run("probe = require 'morvexprobe'; probe2 = require 'morvexprobe2'"), "");
  ASSERT_EQ(lua.Run(GetParam().make), "");
  ASSERT_EQ(lua.Run("probe.TakeShape(object); probe.TakeListener(object)"), "");
  const probe::Widget* made = probe::Widget::lastMade;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(probe::Seen::shape, static_cast<const probe::Shape*>(made));
  EXPECT_EQ(probe::Seen::listener, static_cast<const probe::Listener*>(made));
  EXPECT_NE(probe::Seen::listener, static_cast<const void*>(made)) << "the second base starts later";
}

INSTANTIATE_TEST_SUITE_P(Probe, UpCast,
                         ::testing::Values(Case{"Widget", "object = probe.Widget()"},
                                           Case{"GadgetOfTheOtherModule", "object = probe2.Gadget()"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpCastOfNil, StaysNull) {
  morvex::testing::LuaState lua;
  ASSERT_EQ(lua.Run("probe = require 'morvexprobe'; probe.TakeListener(probe.Widget()); probe.TakeListener(nil)"), "");
  EXPECT_EQ(probe::Seen::listener, nullptr);
}

}  // namespace
