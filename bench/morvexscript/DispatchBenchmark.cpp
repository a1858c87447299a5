// Overload dispatchers of morvexscript against bare lua_CFunctions making the
// same core call, in the same run: one without checks (the floor) and one
// that checks its arguments as a hand-written binding would. The ratios are
// printed last, one line per case.
#include <FloorRatio.h>
#include "LuaBench.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactoryManager.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

morvex::SceneItem* Item(lua_State* L, int index) { return *static_cast<morvex::SceneItem**>(lua_touserdata(L, index)); }
morvex::SceneItem* CheckedItem(lua_State* L, int index) {
  return *static_cast<morvex::SceneItem**>(luaL_checkudata(L, index, "bare.item"));
}

int BareBlock(lua_State* L) {
  if (lua_gettop(L) == 1) {
    lua_pushboolean(L, Item(L, 1)->BlockSignals());
    return 1;
  }
  Item(L, 1)->BlockSignals(lua_toboolean(L, 2));
  return 0;
}

int CheckedBlock(lua_State* L) {
  morvex::SceneItem* item = CheckedItem(L, 1);
  switch (lua_gettop(L)) {
    case 1:
      lua_pushboolean(L, item->BlockSignals());
      return 1;
    case 2:
      luaL_checktype(L, 2, LUA_TBOOLEAN);
      item->BlockSignals(lua_toboolean(L, 2));
      return 0;
    default:
      return luaL_error(L, "wrong arguments");
  }
}

int BareSetValue(lua_State* L) {
  lua_pushboolean(L, Item(L, 1)->SetPropertyValueByName(lua_tostring(L, 2), static_cast<float>(lua_tonumber(L, 3))));
  return 1;
}

int CheckedSetValue(lua_State* L) {
  morvex::SceneItem* item = CheckedItem(L, 1);
  if (lua_gettop(L) != 3) return luaL_error(L, "wrong arguments");
  const char* name = luaL_checkstring(L, 2);
  const float value = static_cast<float>(luaL_checknumber(L, 3));
  lua_pushboolean(L, item->SetPropertyValueByName(name, value));
  return 1;
}

class Bench : public luabench::LuaBench {
 public:
  Bench() {
    luaL_newmetatable(L_, "bare.item");
    lua_newtable(L_);
    const luaL_Reg methods[] = {{"Block", BareBlock},
                                {"CheckedBlock", CheckedBlock},
                                {"SetValue", BareSetValue},
                                {"CheckedSetValue", CheckedSetValue},
                                {nullptr, nullptr}};
    luaL_setfuncs(L_, methods, 0);
    lua_setfield(L_, -2, "__index");
    lua_pop(L_, 1);
    // One core item, reached by the script through the SDK's scene and by
    // the bare functions directly.
    item_ = morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Circle);
    item_->AddRef();
    morvex::SDK::GetInstance().SetScene(item_);
    *static_cast<morvex::SceneItem**>(lua_newuserdata(L_, sizeof(morvex::SceneItem*))) = item_;
    luaL_setmetatable(L_, "bare.item");
    lua_setglobal(L_, "bare");
    Run(R"(
      m = require 'morvexscript'
      circle = m.SDK_GetInstance():GetScene()
      assert(circle:SetPropertyValueByName("Segments", 3), "an int property")
    )");
  }
  ~Bench() {
    Close();
    morvex::SDK::GetInstance().SetScene(nullptr);
    item_->Release();
  }

 private:
  morvex::SceneItem* item_ = nullptr;
};

constexpr int kLoop = 20000;

void Compare(benchmark::State& state, const char* bound, const char* checked, const char* bare) {
  const luabench::PerCall t = luabench::TimeSideBySide<Bench>(state, bound, bare, checked, kLoop);
  state.counters["to_checked"] = t.bound / t.checked;
  state.counters["to_bare"] = t.bound / t.bare;
}

#define LOOP(body) "local x; for i = 1, 20000 do " body " end"

// Two candidates told apart by the argument count.
void BlockSignalsSetAndGet(benchmark::State& state) {
  Compare(state, "local b = circle " LOOP("b:BlockSignals(true) x = b:BlockSignals()"),
          "local b = bare " LOOP("b:CheckedBlock(true) x = b:CheckedBlock()"),
          "local b = bare " LOOP("b:Block(true) x = b:Block()"));
}

// Thirteen candidates of one count; a number passes ten before the float form.
void SetPropertyValueByNameOnAnIntProperty(benchmark::State& state) {
  Compare(state, "local b = circle " LOOP("x = b:SetPropertyValueByName('Segments', 3)"),
          "local b = bare " LOOP("x = b:CheckedSetValue('Segments', 3)"),
          "local b = bare " LOOP("x = b:SetValue('Segments', 3)"));
}

void PrintRatios(const floorratio::Results& results) {
  for (const char* name : {"BlockSignalsSetAndGet", "SetPropertyValueByNameOnAnIntProperty"}) {
    floorratio::PrintRatio(name, results.Get(name, "bound_ns"), "ns/call",
                           {{"the bare unchecked binding", results.Get(name, "bare_ns")},
                            {"the checked C binding", results.Get(name, "checked_ns")}});
  }
}

}  // namespace

BENCHMARK(BlockSignalsSetAndGet)->Unit(benchmark::kMillisecond);
BENCHMARK(SetPropertyValueByNameOnAnIntProperty)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return floorratio::RunAndPrintRatios(argc, argv, PrintRatios); }
