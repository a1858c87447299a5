// The binding's error raising: the caller's location, then the text.
#include "Internal.h"

#include <cstdarg>
#include <cstdlib>

namespace morvexlua {

namespace {

// The location of the Lua code that called the wrapper. A wrapper that runs
// in place inside a resolver or constructor proxy gives what it would give
// called from there: nothing, since its caller would be a C function.
void PushWhere(lua_State* L) {
  lua_Debug ar;
  if (lua_getstack(L, 0, &ar) && lua_getinfo(L, "f", &ar)) {
    const lua_CFunction running = lua_tocfunction(L, -1);
    const bool inPlace = running && SharedTypeList(L).inPlaceCallers.count(running) != 0;
    lua_pop(L, 1);
    if (inPlace) {
      lua_pushliteral(L, "");
      return;
    }
  }
  luaL_where(L, 1);
}

}  // namespace

void RaiseMessage(lua_State* L, const char* fmt, ...) {
  PushWhere(L);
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
  PushWhere(L);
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
  PushWhere(L);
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
