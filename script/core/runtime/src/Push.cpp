// Pushing native objects as wrapped objects.
#include "Internal.h"

namespace morvexlua {

bool SetClassMetatable(lua_State* L, TypeRecord* type) {
  if (!type || !type->cls) return false;
  if (type->metatable) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, type->metatable);
    lua_setmetatable(L, -2);
    return true;
  }
  // Each class's metatable is also kept in the registry under its record's
  // address; the first push finds it there and keeps a reference by number.
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, type->cls) == LUA_TTABLE) {
    lua_pushvalue(L, -1);
    type->metatable = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_setmetatable(L, -2);
    return true;
  }
  lua_pop(L, 1);
  return false;
}

void PushObject(lua_State* L, void* object, TypeRecord* type, int32_t owned) {
  if (!object) {
    lua_pushnil(L);
    return;
  }
  auto* wrapped = static_cast<WrappedObject*>(lua_newuserdata(L, sizeof(WrappedObject)));
  wrapped->type = type;
  wrapped->owned = static_cast<uint16_t>(owned);
  wrapped->lookups = 0;
  wrapped->scriptReferences = 0;
  wrapped->object = object;
  // A counted object may be destroyed by the core while Lua still has this
  // value (a borrowed one, or after an unbalanced release): watched, the
  // value learns of it. Only a value with its class's __gc, which stops the
  // watch, is watched.
  if (SetClassMetatable(L, type) && type->cls->watch) {
    try {
      type->cls->watch(object, wrapped, true);
    } catch (...) {
    }
  }
}

void ForgetObject(void* wrapped) {
  auto* w = static_cast<WrappedObject*>(wrapped);
  w->object = nullptr;
  w->owned = 0;
}

void Unwatch(WrappedObject* wrapped) {
  if (wrapped->object && wrapped->type && wrapped->type->cls && wrapped->type->cls->watch)
    wrapped->type->cls->watch(wrapped->object, wrapped, false);
}

void PushView(lua_State* L, void* object, TypeRecord* type, int ownerIndex) {
  ownerIndex = lua_absindex(L, ownerIndex);
  const bool kept = object && lua_type(L, ownerIndex) == LUA_TUSERDATA;
  PushObject(L, object, type, kept ? kView : 0);
  if (kept) {
    lua_pushvalue(L, ownerIndex);
    lua_setuservalue(L, -2);
  }
}

void* ViewOwner(lua_State* L, int index, TypeRecord* owner) {
  if (!ToWrapped(L, index)) return nullptr;
  lua_getuservalue(L, index);
  void* object = nullptr;
  const bool found = lua_type(L, -1) == LUA_TUSERDATA && ConvertPointer(L, -1, &object, owner, 0) == 0;
  lua_pop(L, 1);
  return found ? object : nullptr;
}

namespace {

int CollectCopy(lua_State* L) {
  if (void* block = lua_touserdata(L, 1)) DestroyCopy(L, 1, static_cast<WrappedObject*>(block));
  return 0;
}

}  // namespace

// The hook that destroys a copy is its block's user value (a light
// userdata), set once the copy is constructed; plain data has none, so the
// block is the wrapped object and the copy alone.
void DestroyCopy(lua_State* L, int index, WrappedObject* wrapped) {
  index = lua_absindex(L, index);
  lua_getuservalue(L, index);
  void* hook = lua_type(L, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(L, -1) : nullptr;
  lua_pop(L, 1);
  if (!hook || !wrapped->object) return;
  lua_pushnil(L);
  lua_setuservalue(L, index);
  reinterpret_cast<DeleteHook>(hook)(wrapped->object);
}

void KeepAlive(lua_State* L, int index, int kept) {
  index = lua_absindex(L, index);
  lua_pushvalue(L, kept);
  lua_setuservalue(L, index);
}

void* PlainBytes(lua_State* L, int index, size_t* size) {
  WrappedObject* wrapped = ToWrapped(L, index);
  if (!wrapped || !wrapped->object || !(wrapped->owned & kCopy) || !(wrapped->owned & kPlainBytes)) return nullptr;
  auto* block = reinterpret_cast<char*>(wrapped);
  *size = lua_rawlen(L, index) - static_cast<size_t>(static_cast<char*>(wrapped->object) - block);
  return wrapped->object;
}

void MarkConstructed(lua_State* L, int index, DeleteHook destroy) {
  if (!destroy) return;
  index = lua_absindex(L, index);
  lua_pushlightuserdata(L, reinterpret_cast<void*>(destroy));
  lua_setuservalue(L, index);
  if (lua_getmetatable(L, index)) {
    lua_pop(L, 1);
    return;
  }
  // Class-less copies that own resources get a metatable with nothing but
  // the collector: scripts still cannot index them.
  if (luaL_newmetatable(L, "morvexlua.copy")) {
    lua_pushcfunction(L, CollectCopy);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, index);
}

}  // namespace morvexlua
