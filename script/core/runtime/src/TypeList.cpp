// The per-state shared type list and its registry anchor.
#include <morvexlua/TypeList.h>

#include <cstring>
#include <new>

namespace morvexlua {

namespace {

constexpr const char* kListKey = "swig_runtime_data_type_pointer4";
constexpr const char* kAnchorKey = "morvexlua.typelist";

int CollectList(lua_State* L) {
  auto** slot = static_cast<TypeList**>(lua_touserdata(L, 1));
  delete *slot;
  *slot = nullptr;
  return 0;
}

bool SameSpelling(const char* a, size_t an, const char* b) {
  size_t i = 0;
  for (;;) {
    while (i < an && a[i] == ' ') ++i;
    while (*b == ' ') ++b;
    if (i == an || !*b) return i == an && !*b;
    if (a[i] != *b) return false;
    ++i;
    ++b;
  }
}

}  // namespace

TypeRecord* TypeList::FindMangled(const char* mangled) const {
  auto it = byMangled.find(mangled);
  return it == byMangled.end() ? nullptr : it->second;
}

TypeRecord* TypeList::FindByName(const char* name) const {
  if (TypeRecord* found = FindMangled(name)) return found;
  for (const TypeRecord& record : records) {
    if (!record.pretty) continue;
    const char* part = record.pretty;
    for (;;) {
      const char* bar = std::strchr(part, '|');
      const size_t n = bar ? static_cast<size_t>(bar - part) : std::strlen(part);
      if (SameSpelling(part, n, name)) return const_cast<TypeRecord*>(&record);
      if (!bar) break;
      part = bar + 1;
    }
  }
  return nullptr;
}

TypeList& SharedTypeList(lua_State* L) {
  TypeList* list = nullptr;
  if (lua_getfield(L, LUA_REGISTRYINDEX, kAnchorKey) == LUA_TUSERDATA)
    list = *static_cast<TypeList**>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  // The anchor owns the list; the light userdata under the shared key only
  // names it, and is put back if something else was stored there.
  if (list) {
    lua_pushlightuserdata(L, list);
    lua_setfield(L, LUA_REGISTRYINDEX, kListKey);
    return *list;
  }
  auto** slot = static_cast<TypeList**>(lua_newuserdata(L, sizeof(TypeList*)));
  *slot = nullptr;
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, CollectList);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  *slot = new (std::nothrow) TypeList();
  if (!*slot) luaL_error(L, "not enough memory for the binding's type list");
  lua_setfield(L, LUA_REGISTRYINDEX, kAnchorKey);
  lua_pushlightuserdata(L, *slot);
  lua_setfield(L, LUA_REGISTRYINDEX, kListKey);
  return **slot;
}

}  // namespace morvexlua
