// A Lua module for the script item's tests: a script can release a
// registered scene item by id, as a script holding the item would.
#include <lua.hpp>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>

namespace {

int Release(lua_State* L) {
  const auto id = static_cast<int>(luaL_checkinteger(L, 1));
  morvex::SceneItem* item = morvex::SDK::GetInstance().GetRegisteredSceneItem(id);
  if (item == nullptr) return luaL_error(L, "no registered scene item has the id %d", id);
  item->Release();
  return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int luaopen_dynamicsscriptprobe(lua_State* L) {
  lua_newtable(L);
  lua_pushcfunction(L, Release);
  lua_setfield(L, -2, "release");
  return 1;
}
