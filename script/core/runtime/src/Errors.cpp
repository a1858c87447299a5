// The binding's error raising: the caller's location, then the text.
#include <morvexlua/Binding.h>

#include <cstdarg>
#include <cstdlib>

namespace morvexlua {

void RaiseMessage(lua_State* L, const char* fmt, ...) {
  luaL_where(L, 1);
  va_list args;
  va_start(args, fmt);
  lua_pushvfstring(L, fmt, args);
  va_end(args);
  lua_concat(L, 2);
  lua_error(L);
  std::abort();  // lua_error does not return
}

void RaiseOverload(lua_State* L, const char* wrapperName, const char* message) {
  for (int i = 1, n = lua_gettop(L); i <= n; ++i) {
    WrappedObject* wrapped = ToWrapped(L, i);
    if (wrapped && IsGone(L, i, wrapped)) RaiseGone(L, wrapperName, i);
  }
  luaL_where(L, 1);
  lua_pushstring(L, message);
  lua_concat(L, 2);
  lua_error(L);
  std::abort();
}

char* CopyText(const char* text) noexcept {
  const size_t n = std::strlen(text ? text : "");
  char* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy) std::memcpy(copy, text ? text : "", n + 1);
  return copy;
}

void RaiseCopied(lua_State* L, char* text) {
  luaL_where(L, 1);
  if (text) {
    lua_pushstring(L, text);
    std::free(text);
  } else {
    lua_pushliteral(L, "out of memory while reporting a C++ exception");
  }
  lua_concat(L, 2);
  lua_error(L);
  std::abort();
}

int ImmutableVariable(lua_State* L) {
  lua_settop(L, 0);
  return luaL_error(L, "This variable is immutable");
}

}  // namespace morvexlua
