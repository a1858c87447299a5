// A derived object passed where a base is expected reaches the core as the
// address of that base's part: moved for a base that is not the first.
#include <gtest/gtest.h>

#include <LuaState.h>
#include <morvexlua/Binding.h>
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
  const probe::Widget* made = probe::Widget::lastMade;
  ASSERT_NE(made, nullptr);
  // Twice: what the first conversion learnt about a cast must not change the
  // second one's result.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(lua.Run("probe.TakeShape(object); probe.TakeListener(object)"), "");
    EXPECT_EQ(probe::Seen::shape, static_cast<const probe::Shape*>(made)) << round;
    EXPECT_EQ(probe::Seen::listener, static_cast<const probe::Listener*>(made)) << round;
    EXPECT_NE(probe::Seen::listener, static_cast<const void*>(made)) << "the second base starts later";
  }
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

struct Root {
  virtual ~Root() = default;
  int r = 0;
};
struct Side {
  virtual ~Side() = default;
  int s = 0;
};
struct Plain : Root, Side {};
struct Shared : virtual Root {
  int x = 0;
};
struct Joined : Side, Shared {};

void* PlainToRoot(void* p) { return static_cast<Root*>(static_cast<Plain*>(p)); }
void* PlainToSide(void* p) { return static_cast<Side*>(static_cast<Plain*>(p)); }

// Only casts through non-virtual bases count as fixed: checked when this
// file compiles.
static_assert(morvexlua::FixedOffset<Plain, Root>::value, "first base");
static_assert(morvexlua::FixedOffset<Plain, Side>::value, "second base");
static_assert(!morvexlua::FixedOffset<Shared, Root>::value, "virtual base");
static_assert(!morvexlua::FixedOffset<Joined, Root>::value, "virtual base further up");

TEST(UpCastEntry, DropsTheCallOnlyForAFixedCastSeenNotToMove) {
  Plain plain;
  void* object = &plain;
  struct Case {
    const char* name;
    morvexlua::CastEntry entry;
    void* input;
    void* expected;
    bool kept;
  };
  const Case cases[] = {
      {"fixed, moves nothing", {nullptr, PlainToRoot, true}, object, static_cast<Root*>(&plain), false},
      {"fixed, moves", {nullptr, PlainToSide, true}, object, static_cast<Side*>(&plain), true},
      {"not fixed", {nullptr, PlainToRoot, false}, object, static_cast<Root*>(&plain), true},
      {"null object tells nothing", {nullptr, PlainToRoot, true}, nullptr, nullptr, true},
  };
  for (Case c : cases) {
    EXPECT_EQ(morvexlua::ApplyCast(c.entry, c.input), c.expected) << c.name;
    EXPECT_EQ(c.entry.cast != nullptr, c.kept) << c.name;
    EXPECT_EQ(morvexlua::ApplyCast(c.entry, c.input), c.expected) << c.name << ", again";
  }
}

}  // namespace
