// Several Lua states in one process, opening the modules in different orders;
// closing one state leaves the others working.
#include <gtest/gtest.h>

#include <LuaState.h>
#include <ProbeClasses.h>

#include <memory>

namespace {

constexpr const char* kUse = R"(
  local m, probe = require 'morvexscript', require 'morvexprobe'
  local root = m.Group(probe.ItemFactory(0))
  root:InsertChildAtIndex(m.Group(probe.ItemFactory(0)))
  local w = probe.Widget()
  w:SetSize(4)
  return tostring(root:GetChildCount()) .. ' ' .. tostring(w:GetSize()) .. ' ' .. swig_type(probe.ItemFactory(1))
)";
constexpr const char* kExpected = "1.0 4.0 morvex::AbstractSceneItemFactory *";

TEST(LuaStates, ModulesWorkInEveryStateWhateverTheOrder) {
  auto coreFirst = std::make_unique<morvex::testing::LuaState>();
  auto probeFirst = std::make_unique<morvex::testing::LuaState>();
  ASSERT_EQ(coreFirst->Run("require 'morvexscript'; require 'morvexprobe'; require 'morvexprobe2'"), "");
  ASSERT_EQ(probeFirst->Run("require 'morvexprobe2'; require 'morvexprobe'; require 'morvexscript'"), "");
  EXPECT_EQ(coreFirst->Eval(kUse), kExpected);
  EXPECT_EQ(probeFirst->Eval(kUse), kExpected);
  EXPECT_EQ(coreFirst->Eval("return require('morvexprobe2').Gadget().GetSize ~= nil"), "true");
  EXPECT_EQ(probeFirst->Eval("return require('morvexprobe2').Gadget().GetSize == nil"), "true")
      << "the deriving module came first in this state";

  ASSERT_EQ(coreFirst->Run("keep = require('morvexprobe').Widget()"), "");
  coreFirst.reset();
  EXPECT_EQ(probeFirst->Eval(kUse), kExpected) << "after another state closed";

  morvex::testing::LuaState later;
  EXPECT_EQ(later.Eval(kUse), kExpected) << "a state opened after one closed";
}

TEST(LuaStates, ClosingAStateEndsWhatItOwns) {
  const int before = probe::Shape::live;
  {
    morvex::testing::LuaState lua;
    ASSERT_EQ(lua.Run(R"(
      local m, probe = require 'morvexscript', require 'morvexprobe'
      root = m.Group(probe.ItemFactory(0))
      for i = 1, 10 do root:InsertChildAtIndex(m.TransformSceneItem(probe.ItemFactory(2))) end
      shapes = { probe.Shape(), probe.Widget() }
    )"),
              "");
    EXPECT_EQ(probe::Shape::live, before + 2);
  }
  EXPECT_EQ(probe::Shape::live, before) << "owned objects are deleted when their state closes";
}

}  // namespace
