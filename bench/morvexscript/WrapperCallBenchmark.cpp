// Each case runs one Lua loop through morvexscript and the same loop through
// bare lua_CFunctions making the same core call, alternately in one run, and
// reports the ratio of the two.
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

class Bench {
 public:
  Bench() : L_(luaL_newstate()) {
    luaL_openlibs(L_);
    const char* dir = std::getenv("MORVEX_LIB_DIR");
    const std::string lib = dir ? dir : MORVEX_BENCH_LIB_DIR;
    lua_getglobal(L_, "package");
    lua_pushstring(L_, (lib + "/?.so;").c_str());
    lua_getfield(L_, -2, "cpath");
    lua_concat(L_, 2);
    lua_setfield(L_, -2, "cpath");
    lua_pop(L_, 1);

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
    )");
  }
  ~Bench() { lua_close(L_); }

  void Run(const char* code) {
    if (luaL_dostring(L_, code) != LUA_OK) throw std::runtime_error(lua_tostring(L_, -1));
  }
  // Seconds for one run of the chunk.
  double Time(const char* code) {
    if (luaL_loadstring(L_, code) != LUA_OK) throw std::runtime_error(lua_tostring(L_, -1));
    const auto start = std::chrono::steady_clock::now();
    if (lua_pcall(L_, 0, 0, 0) != LUA_OK) throw std::runtime_error(lua_tostring(L_, -1));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  lua_State* L_;
};

constexpr int kLoop = 20000;

void Compare(benchmark::State& state, const char* bound, const char* bare) {
  Bench bench;
  double boundTime = 0, bareTime = 0;
  for (auto _ : state) {
    boundTime += bench.Time(bound);
    bareTime += bench.Time(bare);
  }
  const double calls = static_cast<double>(state.iterations()) * kLoop;
  state.counters["bound_ns"] = boundTime / calls * 1e9;
  state.counters["bare_ns"] = bareTime / calls * 1e9;
  state.counters["ratio"] = boundTime / bareTime;
}

#define LOOP(body) "local x; for i = 1, 20000 do " body " end"

void SetGetOnGroup(benchmark::State& state) {
  Compare(state, "local b = group " LOOP("b:SetVisitChildren(i % 2 == 0) x = b:GetVisitChildren()"),
          "local b = bare " LOOP("b:Set(i % 2 == 0) x = b:Get()"));
}

// A class with an attribute in its chain: the first lookups go through the
// class resolver, then the object reads methods from a table of its own.
void SetGetOnTransformItem(benchmark::State& state) {
  Compare(state, "local b = transform " LOOP("b:SetVisitChildren(i % 2 == 0) x = b:GetVisitChildren()"),
          "local b = bare " LOOP("b:Set(i % 2 == 0) x = b:Get()"));
}

void DerivedWhereBaseExpected(benchmark::State& state) {
  Compare(state, "local b, c = group, child " LOOP("x = b:Contains(c)"),
          "local b, c = bare, bare_child " LOOP("x = b:Contains(c)"));
}

void ConstructAndCollect(benchmark::State& state) {
  Compare(state, "local G, f = m.Group, factory " LOOP("x = G(f)") " x = nil collectgarbage()",
          "local new, f = bare_new, bare_factory " LOOP("x = new(f)") " x = nil collectgarbage()");
}

}  // namespace

BENCHMARK(SetGetOnGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(SetGetOnTransformItem)->Unit(benchmark::kMillisecond);
BENCHMARK(DerivedWhereBaseExpected)->Unit(benchmark::kMillisecond);
BENCHMARK(ConstructAndCollect)->Unit(benchmark::kMillisecond);
