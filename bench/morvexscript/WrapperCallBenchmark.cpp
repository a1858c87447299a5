// Each case runs one Lua loop through morvexscript and the same loop through
// two hand-written lua_CFunctions making the same core call: a bare one that
// checks nothing (the lower bound) and a conventional checked one
// (luaL_checkudata on every object, luaL_checktype or luaL_checkinteger on
// every other argument, as its type asks),
// alternately in one run, and reports the bound call's ratio to each.
#include <FloorRatio.h>
#include "LuaBench.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <morvex/Group.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/TransformSceneItem.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

morvex::SceneItem* Item(lua_State* L, int index) { return *static_cast<morvex::SceneItem**>(lua_touserdata(L, index)); }

int BareSet(lua_State* L) {
  static_cast<morvex::BranchSceneItem*>(Item(L, 1))->SetVisitChildren(lua_toboolean(L, 2));
  return 0;
}

int BareGet(lua_State* L) {
  lua_pushboolean(L, static_cast<morvex::BranchSceneItem*>(Item(L, 1))->GetVisitChildren());
  return 1;
}

int BareContains(lua_State* L) {
  lua_pushboolean(L, static_cast<morvex::BranchSceneItem*>(Item(L, 1))->Contains(*Item(L, 2)));
  return 1;
}

int BareCollect(lua_State* L) {
  Item(L, 1)->Release();
  return 0;
}

int BareNew(lua_State* L) {
  auto* factory = static_cast<morvex::AbstractSceneItemFactory*>(lua_touserdata(L, 1));
  auto* item = new morvex::Group(*factory);
  item->AddRef();
  *static_cast<morvex::SceneItem**>(lua_newuserdata(L, sizeof(morvex::SceneItem*))) = item;
  luaL_setmetatable(L, "bare.item");
  return 1;
}

constexpr const char* CheckedItem = "checked.item";

morvex::SceneItem* CheckedItemAt(lua_State* L, int index) {
  return *static_cast<morvex::SceneItem**>(luaL_checkudata(L, index, CheckedItem));
}

int CheckedSet(lua_State* L) {
  morvex::SceneItem* item = CheckedItemAt(L, 1);
  luaL_checktype(L, 2, LUA_TBOOLEAN);
  static_cast<morvex::BranchSceneItem*>(item)->SetVisitChildren(lua_toboolean(L, 2));
  return 0;
}

int CheckedGet(lua_State* L) {
  lua_pushboolean(L, static_cast<morvex::BranchSceneItem*>(CheckedItemAt(L, 1))->GetVisitChildren());
  return 1;
}

int CheckedContains(lua_State* L) {
  morvex::SceneItem* item = CheckedItemAt(L, 1);
  lua_pushboolean(L, static_cast<morvex::BranchSceneItem*>(item)->Contains(*CheckedItemAt(L, 2)));
  return 1;
}

int CheckedCollect(lua_State* L) {
  CheckedItemAt(L, 1)->Release();
  return 0;
}

int CheckedNew(lua_State* L) {
  luaL_checktype(L, 1, LUA_TLIGHTUSERDATA);
  auto* factory = static_cast<morvex::AbstractSceneItemFactory*>(lua_touserdata(L, 1));
  auto* item = new morvex::Group(*factory);
  item->AddRef();
  *static_cast<morvex::SceneItem**>(lua_newuserdata(L, sizeof(morvex::SceneItem*))) = item;
  luaL_setmetatable(L, CheckedItem);
  return 1;
}

class Bench : public luabench::LuaBench {
 public:
  Bench() {
    luaL_newmetatable(L_, "bare.item");
    lua_newtable(L_);
    lua_pushcfunction(L_, BareSet);
    lua_setfield(L_, -2, "Set");
    lua_pushcfunction(L_, BareGet);
    lua_setfield(L_, -2, "Get");
    lua_pushcfunction(L_, BareContains);
    lua_setfield(L_, -2, "Contains");
    lua_setfield(L_, -2, "__index");
    lua_pushcfunction(L_, BareCollect);
    lua_setfield(L_, -2, "__gc");
    lua_pop(L_, 1);
    lua_pushcfunction(L_, BareNew);
    lua_setglobal(L_, "bare_new");

    luaL_newmetatable(L_, CheckedItem);
    lua_newtable(L_);
    lua_pushcfunction(L_, CheckedSet);
    lua_setfield(L_, -2, "Set");
    lua_pushcfunction(L_, CheckedGet);
    lua_setfield(L_, -2, "Get");
    lua_pushcfunction(L_, CheckedContains);
    lua_setfield(L_, -2, "Contains");
    lua_setfield(L_, -2, "__index");
    lua_pushcfunction(L_, CheckedCollect);
    lua_setfield(L_, -2, "__gc");
    lua_pop(L_, 1);
    lua_pushcfunction(L_, CheckedNew);
    lua_setglobal(L_, "checked_new");
    lua_pushlightuserdata(L_,
                          morvex::SDK::GetInstance().GetFactoryManager().ItemWithType(morvex::SceneItemType::Group));
    lua_setglobal(L_, "bare_factory");
    Run(R"(
      m = require 'morvexscript'
      factory = m.SDK_GetInstance():GetFactoryManager():ItemWithType(m.SceneItemType_Group)
      group, child = m.Group(factory), m.Group(factory)
      group:InsertChildAtIndex(child)
      transform = m.TransformSceneItem(factory)
      bare, bare_child = bare_new(bare_factory), bare_new(bare_factory)
      checked, checked_child = checked_new(bare_factory), checked_new(bare_factory)
    )");
  }
};

constexpr int kLoop = 20000;

void Compare(benchmark::State& state, const char* bound, const char* bare, const char* checked) {
  const luabench::PerCall t = luabench::TimeSideBySide<Bench>(state, bound, bare, checked, kLoop);
  state.counters["ratio"] = t.bound / t.bare;
  state.counters["ratio_checked"] = t.bound / t.checked;
}

#define LOOP(body) "local x; for i = 1, 20000 do " body " end"

void SetGetOnGroup(benchmark::State& state) {
  Compare(state, "local b = group " LOOP("b:SetVisitChildren(i % 2 == 0) x = b:GetVisitChildren()"),
          "local b = bare " LOOP("b:Set(i % 2 == 0) x = b:Get()"),
          "local b = checked " LOOP("b:Set(i % 2 == 0) x = b:Get()"));
}

// A class with an attribute in its chain: the first lookups go through the
// class resolver, then the object reads methods from a table of its own.
void SetGetOnTransformItem(benchmark::State& state) {
  Compare(state, "local b = transform " LOOP("b:SetVisitChildren(i % 2 == 0) x = b:GetVisitChildren()"),
          "local b = bare " LOOP("b:Set(i % 2 == 0) x = b:Get()"),
          "local b = checked " LOOP("b:Set(i % 2 == 0) x = b:Get()"));
}

void DerivedWhereBaseExpected(benchmark::State& state) {
  Compare(state, "local b, c = group, child " LOOP("x = b:Contains(c)"),
          "local b, c = bare, bare_child " LOOP("x = b:Contains(c)"),
          "local b, c = checked, checked_child " LOOP("x = b:Contains(c)"));
}

void ConstructAndCollect(benchmark::State& state) {
  Compare(state, "local G, f = m.Group, factory " LOOP("x = G(f)") " x = nil collectgarbage()",
          "local new, f = bare_new, bare_factory " LOOP("x = new(f)") " x = nil collectgarbage()",
          "local new, f = checked_new, bare_factory " LOOP("x = new(f)") " x = nil collectgarbage()");
}

void PrintRatios(const floorratio::Results& results) {
  for (const char* name :
       {"SetGetOnGroup", "SetGetOnTransformItem", "DerivedWhereBaseExpected", "ConstructAndCollect"}) {
    floorratio::PrintRatio(name, results.Get(name, "bound_ns"), "ns/call",
                           {{"the bare unchecked binding", results.Get(name, "bare_ns")},
                            {"the checked C binding", results.Get(name, "checked_ns")}});
  }
}

}  // namespace

BENCHMARK(SetGetOnGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(SetGetOnTransformItem)->Unit(benchmark::kMillisecond);
BENCHMARK(DerivedWhereBaseExpected)->Unit(benchmark::kMillisecond);
BENCHMARK(ConstructAndCollect)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return floorratio::RunAndPrintRatios(argc, argv, PrintRatios); }
