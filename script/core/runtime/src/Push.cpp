// Pushing native objects as wrapped objects.
#include "Internal.h"

namespace morvexlua {

namespace {

void SetClassMetatable(lua_State* L, const TypeRecord* type) {
  if (!type || !type->cls) return;
  // Each class's metatable is also kept in the registry under its record's
  // address, so a push costs one raw lookup instead of a name search.
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, type->cls) == LUA_TTABLE) {
    lua_setmetatable(L, -2);
  } else {
    lua_pop(L, 1);
  }
}

}  // namespace

void PushObject(lua_State* L, void* object, TypeRecord* type, int32_t owned) {
  if (!object) {
    lua_pushnil(L);
    return;
  }
  auto* wrapped = static_cast<WrappedObject*>(lua_newuserdata(L, sizeof(WrappedObject)));
  wrapped->type = type;
  wrapped->owned = owned;
  wrapped->lookups = 0;
  wrapped->scriptReferences = 0;
  wrapped->object = object;
  SetClassMetatable(L, type);
}

void PushView(lua_State* L, void* object, TypeRecord* type, int ownerIndex) {
  ownerIndex = lua_absindex(L, ownerIndex);
  PushObject(L, object, type, 0);
  if (object && lua_type(L, ownerIndex) == LUA_TUSERDATA) {
    lua_pushvalue(L, ownerIndex);
    lua_setuservalue(L, -2);
    static_cast<WrappedObject*>(lua_touserdata(L, -1))->owned |= kView;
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

// A copy's block: the wrapped object, the hook that destroys the copy (null
// until it is constructed, or for plain data), then the copy itself.
struct CopyHeader {
  WrappedObject wrapped;
  DeleteHook destroy;
};

int CollectCopy(lua_State* L) {
  if (void* block = lua_touserdata(L, 1)) DestroyCopy(static_cast<WrappedObject*>(block));
  return 0;
}

}  // namespace

void DestroyCopy(WrappedObject* wrapped) {
  auto* header = reinterpret_cast<CopyHeader*>(wrapped);
  if (header->destroy && header->wrapped.object) {
    DeleteHook destroy = header->destroy;
    header->destroy = nullptr;
    destroy(header->wrapped.object);
  }
}

void* PushCopyStorage(lua_State* L, size_t size, size_t align, TypeRecord* type) {
  const size_t offset = (sizeof(CopyHeader) + align - 1) / align * align;
  auto* block = static_cast<char*>(lua_newuserdata(L, offset + size));
  auto* header = reinterpret_cast<CopyHeader*>(block);
  header->wrapped.type = type;
  // Another module may bind a class for this type: its delete hook must
  // never see storage that is part of the block.
  header->wrapped.owned = (type && type->cls ? 0 : kOwned) | kCopy;
  header->wrapped.lookups = 0;
  header->wrapped.scriptReferences = 0;
  header->wrapped.object = block + offset;
  header->destroy = nullptr;
  SetClassMetatable(L, type);
  return block + offset;
}

void KeepAlive(lua_State* L, int index, int kept) {
  index = lua_absindex(L, index);
  lua_pushvalue(L, kept);
  lua_setuservalue(L, index);
}

void MarkPlainBytes(lua_State* L, int index) {
  static_cast<WrappedObject*>(lua_touserdata(L, index))->owned |= kPlainBytes;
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
  auto* header = static_cast<CopyHeader*>(lua_touserdata(L, index));
  header->destroy = destroy;
  if (lua_getmetatable(L, index)) {
    lua_pop(L, 1);
    return;
  }
  // Class-less copies that own resources get a metatable with nothing but
  // the collector: scripts still cannot index them.
  index = lua_absindex(L, index);
  if (luaL_newmetatable(L, "morvexlua.copy")) {
    lua_pushcfunction(L, CollectCopy);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, index);
}

}  // namespace morvexlua
