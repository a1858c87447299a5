// A fresh Lua state for tests, with the standard libraries and package.cpath
// on the build's modules (MORVEX_LIB_DIR), closed when it goes out of scope.
#pragma once

#include <lua.hpp>

#include <string>

namespace morvex::testing {

class LuaState {
 public:
  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* get() const { return L_; }
  // Runs a chunk; gives "" on success, else the error text.
  std::string Run(const std::string& code, const std::string& chunkName = "test");
  // Runs a chunk that returns one value and gives it as text ("" for nil);
  // a failing chunk gives "error: " and the error text.
  std::string Eval(const std::string& code);

 private:
  lua_State* L_;
};

}  // namespace morvex::testing
