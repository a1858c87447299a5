// Camera wrappers of morvexscript (a float setter whose core call rebuilds
// the frustum, a float getter, and a getter that gives a view of the
// camera's position, kept alive by its camera) against bare
// lua_CFunctions making the same core call: one that checks nothing and one
// checked in the manner of luaL_checkudata and luaL_checknumber,
// alternately in one run; prints both ratios.
#include <FloorRatio.h>
#include "LuaBench.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <morvex/Camera.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactoryManager.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kBareCamera = "bare.camera";
constexpr const char* kCheckedCamera = "checked.camera";
// The checked binding tags its results with a metatable, as luaL_checkudata
// needs to check them when they come back; the binding's results carry
// their type in their block. A view needs no collector.
constexpr const char* kCheckedVector = "checked.vector3";

template <bool Checked>
morvex::Camera* CameraAt(lua_State* L, int index) {
  void* block = Checked ? luaL_checkudata(L, index, kCheckedCamera) : lua_touserdata(L, index);
  return *static_cast<morvex::Camera**>(block);
}

template <bool Checked>
int SetNearClipPlane(lua_State* L) {
  if (Checked && lua_gettop(L) != 2) luaL_error(L, "two arguments");
  morvex::Camera* camera = CameraAt<Checked>(L, 1);
  camera->SetNearClipPlane(static_cast<float>(Checked ? luaL_checknumber(L, 2) : lua_tonumber(L, 2)));
  return 0;
}

template <bool Checked>
int GetNearClipPlane(lua_State* L) {
  if (Checked && lua_gettop(L) != 1) luaL_error(L, "one argument");
  lua_pushnumber(L, CameraAt<Checked>(L, 1)->GetNearClipPlane());
  return 1;
}

// The view keeps its camera alive, as the binding's does.
template <bool Checked>
int GetPosition(lua_State* L) {
  if (Checked && lua_gettop(L) != 1) luaL_error(L, "one argument");
  const morvex::Vector3& position = CameraAt<Checked>(L, 1)->GetPosition();
  *static_cast<const morvex::Vector3**>(lua_newuserdata(L, sizeof(morvex::Vector3*))) = &position;
  if (Checked) luaL_setmetatable(L, kCheckedVector);
  lua_pushvalue(L, 1);
  lua_setuservalue(L, -2);
  return 1;
}

int Collect(lua_State* L) {
  (*static_cast<morvex::Camera**>(lua_touserdata(L, 1)))->Release();
  return 0;
}

template <bool Checked>
void PushCamera(lua_State* L, morvex::AbstractSceneItemFactory& factory) {
  const char* name = Checked ? kCheckedCamera : kBareCamera;
  if (luaL_newmetatable(L, name)) {
    const luaL_Reg methods[] = {{"SetNearClipPlane", SetNearClipPlane<Checked>},
                                {"GetNearClipPlane", GetNearClipPlane<Checked>},
                                {"GetPosition", GetPosition<Checked>},
                                {nullptr, nullptr}};
    lua_newtable(L);
    luaL_setfuncs(L, methods, 0);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, Collect);
    lua_setfield(L, -2, "__gc");
  }
  lua_pop(L, 1);
  luaL_newmetatable(L, kCheckedVector);
  lua_pop(L, 1);
  auto* camera = new morvex::Camera(factory);
  camera->AddRef();
  *static_cast<morvex::Camera**>(lua_newuserdata(L, sizeof(morvex::Camera*))) = camera;
  luaL_setmetatable(L, name);
}

class Bench : public luabench::LuaBench {
 public:
  Bench() {
    morvex::AbstractSceneItemFactory* factory =
        morvex::SDK::GetInstance().GetFactoryManager().ItemWithType(morvex::SceneItemType::Camera);
    if (!factory) throw std::runtime_error("the core has no camera factory");
    PushCamera<false>(L_, *factory);
    lua_setglobal(L_, "bare");
    PushCamera<true>(L_, *factory);
    lua_setglobal(L_, "checked");
    Run(R"(
      m = require 'morvexscript'
      camera = m.Camera(m.SDK_GetInstance():GetFactoryManager():ItemWithType(m.SceneItemType_Camera))
    )");
  }
};

constexpr int kLoop = 20000;

void Compare(benchmark::State& state, const char* bound, const char* bare, const char* checked) {
  luabench::TimeSideBySide<Bench>(state, bound, bare, checked, kLoop);
}

#define LOOP(body) "local x; for i = 1, 20000 do " body " end"

void SetNearClipPlaneCall(benchmark::State& state) {
  Compare(state, "local c = camera " LOOP("c:SetNearClipPlane(1)"), "local c = bare " LOOP("c:SetNearClipPlane(1)"),
          "local c = checked " LOOP("c:SetNearClipPlane(1)"));
}

void GetNearClipPlaneCall(benchmark::State& state) {
  Compare(state, "local c = camera " LOOP("x = c:GetNearClipPlane()"),
          "local c = bare " LOOP("x = c:GetNearClipPlane()"), "local c = checked " LOOP("x = c:GetNearClipPlane()"));
}

void GetPositionView(benchmark::State& state) {
  Compare(state, "local c = camera " LOOP("x = c:GetPosition()"), "local c = bare " LOOP("x = c:GetPosition()"),
          "local c = checked " LOOP("x = c:GetPosition()"));
}

void PrintRatios(const floorratio::Results& results) {
  for (const char* name : {"SetNearClipPlaneCall", "GetNearClipPlaneCall", "GetPositionView"}) {
    floorratio::PrintRatio(name, results.Get(name, "bound_ns"), "ns/call",
                           {{"the bare unchecked binding", results.Get(name, "bare_ns")},
                            {"the checked C binding", results.Get(name, "checked_ns")}});
  }
}

}  // namespace

BENCHMARK(SetNearClipPlaneCall)->Unit(benchmark::kMillisecond);
BENCHMARK(GetNearClipPlaneCall)->Unit(benchmark::kMillisecond);
BENCHMARK(GetPositionView)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return floorratio::RunAndPrintRatios(argc, argv, PrintRatios); }
