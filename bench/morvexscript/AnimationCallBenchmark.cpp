// One animation call from Lua, anim:GetDuration(), through morvexscript
// against two hand-written lua_CFunctions making the same core call in the
// same run: a bare one that checks nothing (the floor) and a checked one
// (luaL_checkudata on the object), with the bound call's ratio to each.
#include <FloorRatio.h>
#include "LuaBench.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <morvex/Animation.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

morvex::AbstractSceneItemFactory& AnimationFactory() {
  static morvex::SceneItemFactory<morvex::Animation> factory(
      morvex::SceneItemType::Animation, "{4B1E9D72-6A38-4F05-8C2D-7E5A3B9F1C64}", "Animation", "Bench", 0);
  return factory;
}

constexpr const char* BareAnimation = "bare.animation";
constexpr const char* CheckedAnimation = "checked.animation";

int BareDuration(lua_State* L) {
  lua_pushnumber(L, (*static_cast<morvex::Animation**>(lua_touserdata(L, 1)))->GetDuration());
  return 1;
}

int CheckedDuration(lua_State* L) {
  lua_pushnumber(L, (*static_cast<morvex::Animation**>(luaL_checkudata(L, 1, CheckedAnimation)))->GetDuration());
  return 1;
}

int Collect(lua_State* L) {
  (*static_cast<morvex::Animation**>(lua_touserdata(L, 1)))->Release();
  return 0;
}

void PushAnimation(lua_State* L, const char* metatable) {
  auto* animation = new morvex::Animation(AnimationFactory());
  animation->AddRef();
  *static_cast<morvex::Animation**>(lua_newuserdata(L, sizeof(morvex::Animation*))) = animation;
  luaL_setmetatable(L, metatable);
}

void MakeMetatable(lua_State* L, const char* name, lua_CFunction duration) {
  luaL_newmetatable(L, name);
  lua_newtable(L);
  lua_pushcfunction(L, duration);
  lua_setfield(L, -2, "GetDuration");
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, Collect);
  lua_setfield(L, -2, "__gc");
  lua_pop(L, 1);
}

class Bench : public luabench::LuaBench {
 public:
  Bench() {
    MakeMetatable(L_, BareAnimation, BareDuration);
    MakeMetatable(L_, CheckedAnimation, CheckedDuration);
    PushAnimation(L_, BareAnimation);
    lua_setglobal(L_, "bare");
    PushAnimation(L_, CheckedAnimation);
    lua_setglobal(L_, "checked");
    morvex::SDK::GetInstance().RegisterFactory(AnimationFactory());
    // A script-made animation, as scripts have them.
    Run(R"(
      m = require 'morvexscript'
      animation = m.Animation(m.SDK_GetInstance():GetFactoryManager():ItemWithType(m.SceneItemType_Animation))
    )");
  }
};

constexpr int kLoop = 20000;
#define LOOP(body) "local x; for i = 1, 20000 do " body " end"

void GetDuration(benchmark::State& state) {
  luabench::TimeSideBySide<Bench>(state, "local a = animation " LOOP("x = a:GetDuration()"),
                                  "local a = bare " LOOP("x = a:GetDuration()"),
                                  "local a = checked " LOOP("x = a:GetDuration()"), kLoop);
}

void PrintRatios(const floorratio::Results& results) {
  floorratio::PrintRatio("GetDuration", results.Get("GetDuration", "bound_ns"), "ns/call",
                         {{"the bare unchecked binding", results.Get("GetDuration", "bare_ns")},
                          {"the checked C binding", results.Get("GetDuration", "checked_ns")}});
}

}  // namespace

BENCHMARK(GetDuration)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return floorratio::RunAndPrintRatios(argc, argv, PrintRatios); }
