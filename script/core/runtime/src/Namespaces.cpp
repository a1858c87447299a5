// Namespace tables: the module table and the static table of each class.
#include "Internal.h"

namespace morvexlua {

namespace {

void RawSetField(lua_State* L, int table, const char* name) {
  table = lua_absindex(L, table);
  lua_pushstring(L, name);
  lua_insert(L, -2);
  lua_rawset(L, table);
}

// A key the namespace table lacks: a static getter is called, a function of
// ".fn" is returned, anything else reads as nil.
int NamespaceIndex(lua_State* L) {
  if (!lua_getmetatable(L, 1)) return 0;
  lua_getfield(L, -1, ".get");
  if (lua_istable(L, -1)) {
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (lua_iscfunction(L, -1)) {
      lua_call(L, 0, 1);
      return 1;
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  lua_getfield(L, -1, ".fn");
  if (lua_istable(L, -1)) {
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (lua_isfunction(L, -1)) return 1;
  }
  return 0;
}

// A script may call the metamethod itself, with anything: only a table is
// written.
int NamespaceNewIndex(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  if (lua_getmetatable(L, 1)) {
    lua_getfield(L, -1, ".set");
    if (lua_istable(L, -1)) {
      lua_pushvalue(L, 2);
      lua_rawget(L, -2);
      if (lua_iscfunction(L, -1)) {
        lua_pushvalue(L, 3);
        lua_call(L, 1, 0);
        return 0;
      }
    }
    lua_settop(L, 3);
  }
  lua_rawset(L, 1);
  return 0;
}

}  // namespace

void AddNamespaceDetails(lua_State* L, ModuleContext* ctx, const NamespaceEntry& ns, int table) {
  table = lua_absindex(L, table);
  for (const ConstantEntry* c = ns.constants; c && c->name; ++c) {
    if (c->text) {
      lua_pushstring(L, c->text);
    } else {
      lua_pushnumber(L, c->number);
    }
    RawSetField(L, table, c->name);
  }
  for (const MethodEntry* f = ns.functions; f && f->name; ++f) {
    PushFunction(L, ctx, f->function);
    RawSetField(L, table, f->name);
  }
  if (!ns.attributes || !ns.attributes->name) return;
  lua_getmetatable(L, table);
  const int mt = lua_gettop(L);
  for (const AttributeEntry* a = ns.attributes; a->name; ++a) {
    lua_getfield(L, mt, ".get");
    PushFunction(L, ctx, a->getter);
    RawSetField(L, -2, a->name);
    lua_pop(L, 1);
    if (a->setter) {
      lua_getfield(L, mt, ".set");
      PushFunction(L, ctx, a->setter);
      RawSetField(L, -2, a->name);
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
}

void RegisterNamespace(lua_State* L, ModuleContext* ctx, const NamespaceEntry& ns, int enclosing) {
  if (enclosing) enclosing = lua_absindex(L, enclosing);
  luaL_checkstack(L, 8, "registering a binding namespace");
  lua_newtable(L);
  const int table = lua_gettop(L);
  lua_createtable(L, 0, 5);
  for (const char* name : {".get", ".set", ".fn"}) {
    lua_newtable(L);
    RawSetField(L, -2, name);
  }
  lua_pushcfunction(L, NamespaceIndex);
  RawSetField(L, -2, "__index");
  lua_pushcfunction(L, NamespaceNewIndex);
  RawSetField(L, -2, "__newindex");
  lua_setmetatable(L, table);

  AddNamespaceDetails(L, ctx, ns, table);
  for (const ClassRecord* const* c = ns.classes; c && *c; ++c) RegisterClass(L, ctx, **c, table);
  if (enclosing) {
    lua_pushvalue(L, table);
    RawSetField(L, enclosing, ns.name);
  }
}

}  // namespace morvexlua
