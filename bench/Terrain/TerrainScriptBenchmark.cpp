// t:GetHeightAt(v) from Lua through ext_LandscapeScript, against a bare
// lua_CFunction that makes the same call on the same terrain and point with
// no checks, both looked up as methods of their objects, alternately in one
// run: with the module alone, and opened after morvexscript, where the
// terrain's methods are looked up through its core bases too.
#include <FloorRatio.h>
#include <LuaBench.h>

#include <Landscape/Terrain.h>

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <morvexlua/Records.h>

#include <string>

namespace {

constexpr const char* kBareTerrain = "bare.terrain";

// The bare objects hold nothing but their pointer.
int BareGetHeightAt(lua_State* L) {
  const auto* terrain = *static_cast<morvex::Terrain**>(lua_touserdata(L, 1));
  const auto* point = *static_cast<morvex::Vector3**>(lua_touserdata(L, 2));
  lua_pushnumber(L, terrain->GetHeightAt(*point));
  return 1;
}

class Bench : public luabench::LuaBench {
 public:
  explicit Bench(bool withCore) {
    luaL_newmetatable(L_, kBareTerrain);
    lua_newtable(L_);
    lua_pushcfunction(L_, BareGetHeightAt);
    lua_setfield(L_, -2, "GetHeightAt");
    lua_setfield(L_, -2, "__index");
    lua_pop(L_, 1);
    if (withCore) Run("require 'morvexscript'");
    // A 257 x 257 grid of rows, and a point inside it off the vertices.
    Run(R"(
      land = require 'ext_LandscapeScript'
      probe = require 'landscapeprobe'
      -- Loaded by the first state of the process; later ones find its factory.
      local factory = probe.Factory('Terrain') or (probe.LoadLandscape() and probe.Factory('Terrain'))
      terrain = land.Terrain((assert(factory, 'ext_Landscape loads')))
      terrain:SetHeightScale(1)
      terrain:Load(probe.HeightRows(257, 257, 3))
      point = probe.Point(10.3, 0, -20.7)
      assert(terrain:GetHeightAt(point) == 3, 'the point is on the ground')
    )");
    lua_getglobal(L_, "terrain");
    lua_getglobal(L_, "point");
    // The bare objects point at the very terrain and vector.
    auto* terrain =
        static_cast<morvex::Terrain*>(static_cast<morvexlua::WrappedObject*>(lua_touserdata(L_, -2))->object);
    auto* point = static_cast<morvex::Vector3*>(static_cast<morvexlua::WrappedObject*>(lua_touserdata(L_, -1))->object);
    lua_pop(L_, 2);
    Bare(terrain, kBareTerrain);
    lua_setglobal(L_, "bare_terrain");
    Bare(point, nullptr);
    lua_setglobal(L_, "bare_point");
  }
 private:
  template <class T>
  void Bare(T* object, const char* metatable) {
    *static_cast<T**>(lua_newuserdata(L_, sizeof(T*))) = object;
    if (metatable) luaL_setmetatable(L_, metatable);
  }
};

constexpr int kLoop = 20000;

void GetHeightAt(benchmark::State& state, bool withCore) {
  Bench bench(withCore);
  double boundTime = 0, bareTime = 0;
  for (auto _ : state) {
    boundTime += bench.Time("local t, v, x = terrain, point; for i = 1, 20000 do x = t:GetHeightAt(v) end");
    bareTime += bench.Time("local t, v, x = bare_terrain, bare_point; for i = 1, 20000 do x = t:GetHeightAt(v) end");
  }
  const double calls = static_cast<double>(state.iterations()) * kLoop;
  state.counters["bound_ns"] = boundTime / calls * 1e9;
  state.counters["bare_ns"] = bareTime / calls * 1e9;
  state.counters["ratio"] = boundTime / bareTime;
}

}  // namespace

BENCHMARK_CAPTURE(GetHeightAt, alone, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GetHeightAt, after_morvexscript, true)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return floorratio::RunAndPrintRatios(argc, argv, [](const floorratio::Results& results) {
    for (const char* run : {"GetHeightAt/alone", "GetHeightAt/after_morvexscript"}) {
      floorratio::PrintRatio(std::string("Lua t:GetHeightAt(v), ") + run, results.Get(run, "bound_ns"), "ns per call",
                             {{"bare lua_CFunction", results.Get(run, "bare_ns")}});
    }
  });
}
