// A Lua state that finds the engine's Lua modules, and the side-by-side timing
// of a bound call against its bare and checked C floors, shared by the
// binding benchmarks.
#pragma once

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace luabench {

class LuaBench {
 public:
  LuaBench() : L_(luaL_newstate()) {
    luaL_openlibs(L_);
    const char* dir = std::getenv("MORVEX_LIB_DIR");
    const std::string lib = dir ? dir : MORVEX_BENCH_LIB_DIR;
    lua_getglobal(L_, "package");
    lua_pushstring(L_, (lib + "/?.so;").c_str());
    lua_getfield(L_, -2, "cpath");
    lua_concat(L_, 2);
    lua_setfield(L_, -2, "cpath");
    lua_pop(L_, 1);
  }
  ~LuaBench() { Close(); }
  LuaBench(const LuaBench&) = delete;
  LuaBench& operator=(const LuaBench&) = delete;

  void Run(const char* code) {
    if (luaL_dostring(L_, code) != LUA_OK) throw std::runtime_error(lua_tostring(L_, -1));
  }
  // Closes the state before the owner's own teardown, where that must
  // come first.
  void Close() {
    if (L_) lua_close(L_);
    L_ = nullptr;
  }
  // Seconds for one run of the chunk.
  double Time(const char* code) {
    if (luaL_loadstring(L_, code) != LUA_OK) throw std::runtime_error(lua_tostring(L_, -1));
    const auto start = std::chrono::steady_clock::now();
    if (lua_pcall(L_, 0, 0, 0) != LUA_OK) throw std::runtime_error(lua_tostring(L_, -1));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 protected:
  lua_State* L_;
};

// Nanoseconds per call of each chunk, each making `calls` calls.
struct PerCall {
  double bound, bare, checked;
};

// Runs the three chunks in turn in one state made by Bench, every round, so
// the machine's load falls on all three alike; reports them as the counters
// "bound_ns", "bare_ns" and "checked_ns".
template <class Bench>
PerCall TimeSideBySide(benchmark::State& state, const char* bound, const char* bare, const char* checked, int calls) {
  Bench bench;
  double boundTime = 0, bareTime = 0, checkedTime = 0;
  for (auto _ : state) {
    boundTime += bench.Time(bound);
    bareTime += bench.Time(bare);
    checkedTime += bench.Time(checked);
  }
  const double total = static_cast<double>(state.iterations()) * calls;
  const PerCall t{boundTime / total * 1e9, bareTime / total * 1e9, checkedTime / total * 1e9};
  state.counters["bound_ns"] = t.bound;
  state.counters["bare_ns"] = t.bare;
  state.counters["checked_ns"] = t.checked;
  return t;
}

}  // namespace luabench
