// Value-type wrappers of morvexscript (a vector view, a vector field copy, a
// dispatched setter, making and collecting a helper) against bare
// lua_CFunctions doing the same work, unchecked and checked in the manner of
// luaL_checkudata, alternately in one run; reports both ratios, and prints
// them last, one line per case.
#include <FloorRatio.h>
#include "LuaBench.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <morvex/BoundingBox.h>
#include <morvex/Transform.h>
#include <morvex/Vector3Helper.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

template <class T>
T* Object(lua_State* L, int index, bool checked, const char* name) {
  void* block = checked ? luaL_checkudata(L, index, name) : lua_touserdata(L, index);
  return *static_cast<T**>(block);
}

template <class T>
void PushObject(lua_State* L, T* object, const char* name) {
  *static_cast<T**>(lua_newuserdata(L, sizeof(T*))) = object;
  luaL_setmetatable(L, name);
}

// The checked binding tags its results with a metatable, as luaL_checkudata
// needs to check them when they come back; the binding's results carry
// their type in their block. Plain values need no collector.
constexpr const char* kCheckedVector = "bare.checked.vector3";

// The view keeps its owner alive, as the binding's does.
template <bool Checked>
int BareToVector3(lua_State* L) {
  if (Checked && lua_gettop(L) != 1) luaL_error(L, "one argument");
  const morvex::Vector3& v = Object<morvex::Vector3Helper>(L, 1, Checked, "bare.helper")->ToVector3();
  *static_cast<const morvex::Vector3**>(lua_newuserdata(L, sizeof(morvex::Vector3*))) = &v;
  if (Checked) luaL_setmetatable(L, kCheckedVector);
  lua_pushvalue(L, 1);
  lua_setuservalue(L, -2);
  return 1;
}

template <bool Checked>
int BareBoxIndex(lua_State* L) {
  auto* box = Object<morvex::Box>(L, 1, Checked, Checked ? "bare.checked.box" : "bare.box");
  const char* key = Checked ? luaL_checkstring(L, 2) : lua_tostring(L, 2);
  if (std::strcmp(key, "m_vMin") != 0) return 0;
  std::memcpy(lua_newuserdata(L, sizeof(morvex::Vector3)), &box->m_vMin, sizeof(morvex::Vector3));
  if (Checked) luaL_setmetatable(L, kCheckedVector);
  return 1;
}

template <bool Checked>
int BarePosition(lua_State* L) {
  if (Checked && lua_gettop(L) != 4) luaL_error(L, "four arguments");
  auto* t = Object<morvex::Transform>(L, 1, Checked, "bare.transform");
  const auto number = [&](int i) { return static_cast<float>(Checked ? luaL_checknumber(L, i) : lua_tonumber(L, i)); };
  t->Position(number(2), number(3), number(4));
  return 0;
}

template <bool Checked>
int BareNewHelper(lua_State* L) {
  if (Checked && lua_gettop(L) != 0) luaL_error(L, "no argument");
  PushObject(L, new morvex::Vector3Helper(), Checked ? "bare.checked.helper" : "bare.helper");
  return 1;
}

template <bool Checked>
int BareCollectHelper(lua_State* L) {
  delete Object<morvex::Vector3Helper>(L, 1, Checked, Checked ? "bare.checked.helper" : "bare.helper");
  return 0;
}

int BareCollectBox(lua_State* L) {
  delete *static_cast<morvex::Box**>(lua_touserdata(L, 1));
  return 0;
}

int BareCollectTransform(lua_State* L) {
  delete *static_cast<morvex::Transform**>(lua_touserdata(L, 1));
  return 0;
}

void Metatable(lua_State* L, const char* name, lua_CFunction gc, const luaL_Reg* methods, lua_CFunction index) {
  luaL_newmetatable(L, name);
  if (index) {
    lua_pushcfunction(L, index);
  } else {
    lua_newtable(L);
    luaL_setfuncs(L, methods, 0);
  }
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, gc);
  lua_setfield(L, -2, "__gc");
  lua_pop(L, 1);
}

class Bench : public luabench::LuaBench {
 public:
  Bench() {
    const luaL_Reg helper[] = {
        {"ToVector3", BareToVector3<false>}, {"CheckedToVector3", BareToVector3<true>}, {nullptr, nullptr}};
    Metatable(L_, "bare.helper", BareCollectHelper<false>, helper, nullptr);
    Metatable(L_, "bare.checked.helper", BareCollectHelper<true>, helper, nullptr);
    Metatable(L_, "bare.box", BareCollectBox, nullptr, BareBoxIndex<false>);
    Metatable(L_, "bare.checked.box", BareCollectBox, nullptr, BareBoxIndex<true>);
    const luaL_Reg transform[] = {
        {"Position", BarePosition<false>}, {"CheckedPosition", BarePosition<true>}, {nullptr, nullptr}};
    Metatable(L_, "bare.transform", BareCollectTransform, transform, nullptr);
    luaL_newmetatable(L_, kCheckedVector);
    lua_pop(L_, 1);
    lua_register(L_, "bare_helper", BareNewHelper<false>);
    lua_register(L_, "bare_checked_helper", BareNewHelper<true>);
    PushObject(L_, new morvex::Vector3Helper(), "bare.helper");
    lua_setglobal(L_, "bare_h");
    PushObject(L_, new morvex::Box(), "bare.box");
    lua_setglobal(L_, "bare_box");
    PushObject(L_, new morvex::Box(), "bare.checked.box");
    lua_setglobal(L_, "bare_checked_box");
    PushObject(L_, new morvex::Transform(), "bare.transform");
    lua_setglobal(L_, "bare_t");
    Run(R"(
      m = require 'morvexscript'
      h, box, t = m.Vector3Helper(), m.Box(), m.Transform()
    )");
  }
};

constexpr int kLoop = 20000;

void Compare(benchmark::State& state, const char* bound, const char* bare, const char* checked) {
  const luabench::PerCall t = luabench::TimeSideBySide<Bench>(state, bound, bare, checked, kLoop);
  state.counters["ratio_unchecked"] = t.bound / t.bare;
  state.counters["ratio_checked"] = t.bound / t.checked;
}

#define LOOP(body) "local x; for i = 1, 20000 do " body " end"

void VectorView(benchmark::State& state) {
  Compare(state, "local h = h " LOOP("x = h:ToVector3()"), "local h = bare_h " LOOP("x = h:ToVector3()"),
          "local h = bare_h " LOOP("x = h:CheckedToVector3()"));
}

void VectorFieldCopy(benchmark::State& state) {
  Compare(state, "local b = box " LOOP("x = b.m_vMin"), "local b = bare_box " LOOP("x = b.m_vMin"),
          "local b = bare_checked_box " LOOP("x = b.m_vMin"));
}

void DispatchedSetter(benchmark::State& state) {
  Compare(state, "local t = t " LOOP("t:Position(1, 2, 3)"), "local t = bare_t " LOOP("t:Position(1, 2, 3)"),
          "local t = bare_t " LOOP("t:CheckedPosition(1, 2, 3)"));
}

void MakeAndCollectHelper(benchmark::State& state) {
  Compare(state, "local V = m.Vector3Helper " LOOP("x = V()") " x = nil collectgarbage()",
          "local V = bare_helper " LOOP("x = V()") " x = nil collectgarbage()",
          "local V = bare_checked_helper " LOOP("x = V()") " x = nil collectgarbage()");
}

void PrintRatios(const floorratio::Results& results) {
  for (const char* name : {"VectorView", "VectorFieldCopy", "DispatchedSetter", "MakeAndCollectHelper"}) {
    floorratio::PrintRatio(std::string(name) + " (target <= 1.4x bare, <= 1x checked)", results.Get(name, "bound_ns"),
                           "ns/call",
                           {{"the bare unchecked binding", results.Get(name, "bare_ns")},
                            {"the checked C binding", results.Get(name, "checked_ns")}});
  }
}

}  // namespace

BENCHMARK(VectorView)->Unit(benchmark::kMillisecond);
BENCHMARK(VectorFieldCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(DispatchedSetter)->Unit(benchmark::kMillisecond);
BENCHMARK(MakeAndCollectHelper)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return floorratio::RunAndPrintRatios(argc, argv, PrintRatios); }
