#include "LuaState.h"

#include "ModuleDirectory.h"

#include <stdexcept>

namespace morvex::testing {

LuaState::LuaState() : L_(luaL_newstate()) {
  if (!L_) throw std::runtime_error("cannot create a Lua state");
  luaL_openlibs(L_);
  lua_getglobal(L_, "package");
  lua_pushfstring(L_, "%s/?.so;", ModuleDirectory().c_str());
  lua_getfield(L_, -2, "cpath");
  lua_concat(L_, 2);
  lua_setfield(L_, -2, "cpath");
  lua_pop(L_, 1);
}

LuaState::~LuaState() { lua_close(L_); }

std::string LuaState::Run(const std::string& code, const std::string& chunkName) {
  const int top = lua_gettop(L_);
  std::string error;
  if (luaL_loadbuffer(L_, code.data(), code.size(), chunkName.c_str()) != LUA_OK || lua_pcall(L_, 0, 0, 0) != LUA_OK) {
    const char* text = lua_tostring(L_, -1);
    error = text ? text : "(error without text)";
  }
  lua_settop(L_, top);
  return error;
}

std::string LuaState::Eval(const std::string& code) {
  const int top = lua_gettop(L_);
  std::string result;
  if (luaL_loadbuffer(L_, code.data(), code.size(), "test") != LUA_OK || lua_pcall(L_, 0, 1, 0) != LUA_OK) {
    const char* text = lua_tostring(L_, -1);
    result = std::string("error: ") + (text ? text : "");
  } else if (!lua_isnil(L_, -1)) {
    const char* text = luaL_tolstring(L_, -1, nullptr);
    result = text ? text : "";
  }
  lua_settop(L_, top);
  return result;
}

}  // namespace morvex::testing
