// Class registration: the instance metatable of each class (shared by every
// module of the state through the registry table "SWIG") and its static table.
#include "Internal.h"

#include <cstring>

namespace morvexlua {

namespace {

constexpr const char* kInheritable[] = {"__add", "__sub",    "__mul", "__div", "__mod", "__pow",  "__unm",
                                        "__len", "__concat", "__eq",  "__lt",  "__le",  "__call", "__tostring"};

void RawSetField(lua_State* L, int table, const char* name) {
  table = lua_absindex(L, table);
  lua_pushstring(L, name);
  lua_insert(L, -2);
  lua_rawset(L, table);
}

int RawGetField(lua_State* L, int table, const char* name) {
  table = lua_absindex(L, table);
  lua_pushstring(L, name);
  return lua_rawget(L, table);
}

void PushSwigTable(lua_State* L) {
  if (lua_getfield(L, LUA_REGISTRYINDEX, "SWIG") == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_newtable(L);
  lua_newtable(L);
  for (const char* name : kInheritable) {
    lua_pushboolean(L, 1);
    RawSetField(L, -2, name);
  }
  lua_pushboolean(L, 0);
  RawSetField(L, -2, "__gc");
  RawSetField(L, -2, "inheritable_metamethods");
  RawSetField(L, -2, ".library");
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, "SWIG");
}

// Lookup on an instance: ".get", ".fn", "__getitem", then the bases depth
// first. Resolved methods are cached per class, so a repeated call costs one
// raw table read.
int Lookup(lua_State* L, int mt, int depth) {
  if (depth > 64) return 0;
  mt = lua_absindex(L, mt);
  if (RawGetField(L, mt, ".get") == LUA_TTABLE) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) != LUA_TNIL && lua_iscfunction(L, -1)) {
      lua_pushvalue(L, 1);
      lua_call(L, 1, 1);
      lua_remove(L, -2);
      return 2;  // a getter's value: not cacheable
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  if (RawGetField(L, mt, ".fn") == LUA_TTABLE) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) != LUA_TNIL && lua_isfunction(L, -1)) {
      lua_remove(L, -2);
      return 1;
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  if (RawGetField(L, mt, "__getitem") != LUA_TNIL && lua_iscfunction(L, -1)) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    return 2;
  }
  lua_pop(L, 1);
  if (RawGetField(L, mt, ".bases") == LUA_TTABLE) {
    const int bases = lua_gettop(L);
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, bases));
    for (lua_Integer i = 1; i <= n; ++i) {
      lua_rawgeti(L, bases, i);
      const int found = Lookup(L, -1, depth + 1);
      if (found) {
        lua_remove(L, -2);  // the base
        lua_remove(L, -2);  // ".bases"
        return found;
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  return 0;
}

// An instance looked up this often through the class resolver gets its own
// metatable whose __index is a per-instance table of resolved methods: from
// then on a method is a plain table read in the Lua VM, and only attribute
// names and misses reach C, with the instance at hand. Instances pushed for
// one call never pay for the copy.
constexpr int32_t kPromoteAfter = 4;
const char kSelfKey = 0;      // the instance, inside its own cache
const char kPromotedKey = 0;  // registry: weak set of every instance cache

void PushPromotedSet(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kPromotedKey) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_newtable(L);
  lua_pushstring(L, "k");
  RawSetField(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kPromotedKey);
}

// __index of an instance cache, a miss: upvalue 2 is the class metatable.
int PromotedIndex(lua_State* L) {
  lua_settop(L, 2);
  lua_pushvalue(L, 1);
  lua_rawgetp(L, 1, &kSelfKey);
  lua_replace(L, 1);
  const int found = Lookup(L, lua_upvalueindex(2), 0);
  if (!found) return 0;
  if (found == 1 && lua_type(L, 2) == LUA_TSTRING) {
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, 3);
  }
  return 1;
}

// Upvalue 3 is the class metatable, upvalue 4 the metatable of the caches.
void Promote(lua_State* L, int instance) {
  const int top = lua_gettop(L);
  lua_createtable(L, 0, 16);
  const int own = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, lua_upvalueindex(3))) {
    lua_pushvalue(L, -2);
    lua_insert(L, -2);
    lua_rawset(L, own);
  }
  // Scripts still see the class metatable.
  lua_pushvalue(L, lua_upvalueindex(3));
  RawSetField(L, own, "__metatable");
  lua_newtable(L);
  lua_pushvalue(L, instance);
  lua_rawsetp(L, -2, &kSelfKey);
  lua_pushvalue(L, lua_upvalueindex(4));
  lua_setmetatable(L, -2);
  PushPromotedSet(L);
  lua_pushvalue(L, -2);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  RawSetField(L, own, "__index");
  lua_setmetatable(L, instance);
  lua_settop(L, top);
}

// A method found for an instance: count it, and promote the instance.
void Resolved(lua_State* L) {
  if (lua_type(L, 1) != LUA_TUSERDATA || lua_rawlen(L, 1) < sizeof(WrappedObject)) return;
  auto* wrapped = static_cast<WrappedObject*>(lua_touserdata(L, 1));
  if (++wrapped->lookups == kPromoteAfter) Promote(L, 1);
}

int InstanceIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL) {
    Resolved(L);
    return 1;
  }
  lua_pop(L, 1);
  const int found = Lookup(L, lua_upvalueindex(3), 0);
  if (!found) return 0;
  if (found == 1 && lua_type(L, 2) == LUA_TSTRING) {
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, lua_upvalueindex(2));
    Resolved(L);
  }
  return 1;
}

// Members changed: every instance cache forgets what it resolved.
void ForgetInstanceCaches(lua_State* L) {
  PushPromotedSet(L);
  const int set = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, set)) {
    lua_pop(L, 1);
    const int cache = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, cache)) {
      lua_pop(L, 1);
      if (lua_type(L, -1) == LUA_TSTRING) {
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, cache);
      }
    }
  }
  lua_pop(L, 1);
}

bool Assign(lua_State* L, int mt, int depth) {
  if (depth > 64) return false;
  mt = lua_absindex(L, mt);
  if (RawGetField(L, mt, ".set") == LUA_TTABLE) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) != LUA_TNIL && lua_iscfunction(L, -1)) {
      lua_pushvalue(L, 1);
      lua_pushvalue(L, 3);
      lua_call(L, 2, 0);
      lua_pop(L, 1);
      return true;
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  if (RawGetField(L, mt, "__setitem") != LUA_TNIL && lua_iscfunction(L, -1)) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_call(L, 3, 0);
    return true;
  }
  lua_pop(L, 1);
  bool done = false;
  if (RawGetField(L, mt, ".bases") == LUA_TTABLE) {
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = 1; i <= n && !done; ++i) {
      lua_rawgeti(L, -1, i);
      done = Assign(L, -1, depth + 1);
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  return done;
}

int InstanceNewIndex(lua_State* L) {
  lua_settop(L, 3);
  if (lua_getmetatable(L, 1) && Assign(L, -1, 0)) return 0;
  RaiseMessage(L, "%s",
               "Assignment not possible. No setter/member with this name. For custom assignments implement "
               "__setitem method.");
}

int InstanceGc(lua_State* L) {
  WrappedObject* wrapped = ToWrapped(L, 1);
  if (!wrapped || !wrapped->object) return 0;
  if (wrapped->owned & kCopy) {
    DestroyCopy(wrapped);
    wrapped->object = nullptr;
    wrapped->owned = 0;
    return 0;
  }
  if (!wrapped->type->cls) return 0;
  const ClassRecord* cls = wrapped->type->cls;
  const bool release = cls->lifetime == Lifetime::Release && (wrapped->owned & kHoldsReference);
  const bool destroy = cls->lifetime == Lifetime::Delete && (wrapped->owned & kOwned);
  if ((release || destroy) && cls->hook) cls->hook(wrapped->object);
  wrapped->object = nullptr;
  wrapped->owned = 0;
  return 0;
}

int InstanceToString(lua_State* L) {
  const char* name = "?";
  if (lua_getmetatable(L, 1)) {
    if (RawGetField(L, -1, ".type") == LUA_TSTRING) name = lua_tostring(L, -1);
  }
  lua_pushfstring(L, "<%s userdata: %p>", name, lua_touserdata(L, 1));
  return 1;
}

int Disown(lua_State* L) {
  if (WrappedObject* wrapped = ToWrapped(L, -1)) wrapped->owned &= ~kOwned;
  return 0;
}

int MetamethodResolver(lua_State* L);

// Pushes the first real metamethod `name` among the bases of mt, depth first.
bool FindInherited(lua_State* L, int mt, const char* name, int depth) {
  if (depth > 64) return false;
  mt = lua_absindex(L, mt);
  if (RawGetField(L, mt, ".bases") != LUA_TTABLE) {
    lua_pop(L, 1);
    return false;
  }
  const int bases = lua_gettop(L);
  const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, bases));
  for (lua_Integer i = 1; i <= n; ++i) {
    lua_rawgeti(L, bases, i);
    const int base = lua_gettop(L);
    RawGetField(L, base, name);
    if (lua_tocfunction(L, -1) == MetamethodResolver) {
      lua_pop(L, 1);
      if (FindInherited(L, base, name, depth + 1)) {
        lua_replace(L, bases);
        lua_settop(L, bases);
        return true;
      }
    } else if (!lua_isnil(L, -1)) {
      lua_replace(L, bases);
      lua_settop(L, bases);
      return true;
    } else {
      lua_pop(L, 1);
    }
    lua_settop(L, bases);
  }
  lua_pop(L, 1);
  return false;
}

int MetamethodResolver(lua_State* L) {
  const int n = lua_gettop(L);
  const char* name = lua_tostring(L, lua_upvalueindex(2));
  if (!FindInherited(L, lua_upvalueindex(3), name, 0))
    RaiseMessage(L, "%s",
                 "The metamethod proxy is set, but it failed to find actual metamethod. Memory corruption is "
                 "most likely explanation.");
  lua_insert(L, 1);
  lua_call(L, n, LUA_MULTRET);
  return lua_gettop(L);
}

int ConstructorProxy(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_replace(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

bool ChainHasGetters(lua_State* L, int mt, int depth) {
  if (depth > 64) return true;
  mt = lua_absindex(L, mt);
  bool found = false;
  if (RawGetField(L, mt, ".get") == LUA_TTABLE) {
    lua_pushnil(L);
    if (lua_next(L, -2)) {
      lua_pop(L, 2);
      found = true;
    }
  }
  lua_pop(L, 1);
  if (!found) {
    found = RawGetField(L, mt, "__getitem") != LUA_TNIL;
    lua_pop(L, 1);
  }
  if (!found && RawGetField(L, mt, ".bases") == LUA_TTABLE) {
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = 1; i <= n && !found; ++i) {
      lua_rawgeti(L, -1, i);
      found = ChainHasGetters(L, -1, depth + 1);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
  } else if (!found) {
    lua_pop(L, 1);
  }
  return found;
}

// Methods of the whole chain in one table, the nearest class winning.
void FlattenMethods(lua_State* L, int mt, int out, int depth) {
  if (depth > 64) return;
  mt = lua_absindex(L, mt);
  if (RawGetField(L, mt, ".bases") == LUA_TTABLE) {
    for (lua_Integer i = static_cast<lua_Integer>(lua_rawlen(L, -1)); i >= 1; --i) {
      lua_rawgeti(L, -1, i);
      FlattenMethods(L, -1, out, depth + 1);
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  if (RawGetField(L, mt, ".fn") == LUA_TTABLE) {
    lua_pushnil(L);
    while (lua_next(L, -2)) {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, out);
    }
  }
  lua_pop(L, 1);
}

// Without getters anywhere in the chain, lookup is a plain table read that
// the Lua VM does itself; otherwise a resolver with a per-class cache.
void InstallLookup(lua_State* L, ModuleContext* ctx, int mt) {
  mt = lua_absindex(L, mt);
  if (!ChainHasGetters(L, mt, 0)) {
    lua_newtable(L);
    FlattenMethods(L, mt, lua_gettop(L), 0);
  } else {
    lua_pushlightuserdata(L, ctx);
    lua_newtable(L);
    lua_pushvalue(L, mt);
    lua_newtable(L);
    lua_pushlightuserdata(L, ctx);
    lua_pushvalue(L, mt);
    lua_pushcclosure(L, PromotedIndex, 2);
    RawSetField(L, -2, "__index");
    lua_pushcclosure(L, InstanceIndex, 4);
  }
  RawSetField(L, mt, "__index");
}

// A member added to a class's ".fn" or ".get" from a script: store it, then
// rebuild the lookup of every class, since derived classes inherit it.
int MembersChanged(lua_State* L) {
  lua_settop(L, 3);
  lua_rawset(L, 1);
  ModuleContext* ctx = Context(L);
  ForgetInstanceCaches(L);
  PushSwigTable(L);
  const int swig = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, swig)) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1)) {
      const bool isClass = RawGetField(L, -1, ".type") == LUA_TSTRING;
      lua_pop(L, 1);
      if (isClass) InstallLookup(L, ctx, -1);
    }
    lua_pop(L, 1);
  }
  return 0;
}

void WatchMembers(lua_State* L, ModuleContext* ctx, int table) {
  table = lua_absindex(L, table);
  if (luaL_newmetatable(L, "morvexlua.members")) {
    PushFunction(L, ctx, MembersChanged);
    RawSetField(L, -2, "__newindex");
  }
  lua_setmetatable(L, table);
}

// The functions of a class see the type slots of its own context, which its
// module made when it joined the list.
ModuleContext* OwnContext(lua_State* L, TypeList& list, const ClassRecord& cls) {
  ModuleContext* own = ClassContext(list, cls);
  if (!own) luaL_error(L, "class %s is registered before its module joined the type list", cls.name);
  return own;
}

void AddBaseStatics(lua_State* L, TypeList& list, const ClassRecord& cls, int table, int depth) {
  if (depth > 64) return;
  for (const char* const* b = cls.baseNames; b && *b; ++b) {
    TypeRecord* record = list.FindByName(*b);
    if (!record || !record->cls) break;
    AddBaseStatics(L, list, *record->cls, table, depth + 1);
    if (ModuleContext* owner = ClassContext(list, *record->cls))
      AddNamespaceDetails(L, owner, record->cls->statics, table);
  }
}

}  // namespace

void PushInstanceMetatable(lua_State* L, ModuleContext* ctx, const ClassRecord& cls) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &cls) == LUA_TTABLE) return;
  lua_pop(L, 1);
  ctx = OwnContext(L, *ctx->list, cls);
  PushSwigTable(L);
  const int swig = lua_gettop(L);
  if (RawGetField(L, swig, cls.name) == LUA_TTABLE) {
    // Another module registered a class of this name first: reuse it.
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &cls);
    lua_remove(L, swig);
    return;
  }
  lua_pop(L, 1);

  // Bases first, up to the first one that no module of this state binds.
  lua_newtable(L);
  const int bases = lua_gettop(L);
  for (const char* const* b = cls.baseNames; b && *b; ++b) {
    TypeRecord* record = ctx->list->FindByName(*b);
    if (!record || !record->cls) break;
    ModuleContext* owner = OwnerOf(*ctx->list, record->cls);
    PushInstanceMetatable(L, owner ? owner : ctx, *record->cls);
    lua_rawseti(L, bases, static_cast<lua_Integer>(lua_rawlen(L, bases)) + 1);
  }

  lua_newtable(L);
  const int mt = lua_gettop(L);
  lua_pushstring(L, cls.name);
  RawSetField(L, mt, ".type");
  lua_pushvalue(L, bases);
  RawSetField(L, mt, ".bases");
  lua_newtable(L);
  for (const AttributeEntry* a = cls.attributes; a && a->name; ++a) {
    PushFunction(L, ctx, a->getter);
    RawSetField(L, -2, a->name);
  }
  RawSetField(L, mt, ".get");
  lua_newtable(L);
  for (const AttributeEntry* a = cls.attributes; a && a->name; ++a) {
    if (!a->setter) continue;
    PushFunction(L, ctx, a->setter);
    RawSetField(L, -2, a->name);
  }
  RawSetField(L, mt, ".set");
  lua_newtable(L);
  PushFunction(L, ctx, Disown);
  RawSetField(L, -2, "__disown");
  for (const MethodEntry* m = cls.methods; m && m->name; ++m) {
    PushFunction(L, ctx, m->function);
    RawSetField(L, -2, m->name);
  }
  RawSetField(L, mt, ".fn");
  PushFunction(L, ctx, InstanceNewIndex);
  RawSetField(L, mt, "__newindex");
  PushFunction(L, ctx, InstanceGc);
  RawSetField(L, mt, "__gc");
  for (const MethodEntry* m = cls.metamethods; m && m->name; ++m) {
    PushFunction(L, ctx, m->function);
    RawSetField(L, mt, m->name);
  }
  for (const char* name : kInheritable) {
    if (RawGetField(L, mt, name) != LUA_TNIL) {
      lua_pop(L, 1);
      continue;
    }
    lua_pop(L, 1);
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, bases));
    for (lua_Integer i = 1; i <= n; ++i) {
      lua_rawgeti(L, bases, i);
      const bool has = RawGetField(L, -1, name) != LUA_TNIL;
      lua_pop(L, 2);
      if (!has) continue;
      lua_pushlightuserdata(L, ctx);
      lua_pushstring(L, name);
      lua_pushvalue(L, mt);
      lua_pushcclosure(L, MetamethodResolver, 3);
      RawSetField(L, mt, name);
      break;
    }
  }
  if (RawGetField(L, mt, "__tostring") == LUA_TNIL) {
    PushFunction(L, ctx, InstanceToString);
    RawSetField(L, mt, "__tostring");
  }
  lua_pop(L, 1);
  if (RawGetField(L, mt, "__eq") == LUA_TNIL) {
    PushFunction(L, ctx, SwigEquals);
    RawSetField(L, mt, "__eq");
  }
  lua_pop(L, 1);

  InstallLookup(L, ctx, mt);
  RawGetField(L, mt, ".fn");
  WatchMembers(L, ctx, -1);
  RawGetField(L, mt, ".get");
  WatchMembers(L, ctx, -1);
  lua_pop(L, 2);

  lua_pushvalue(L, mt);
  RawSetField(L, swig, cls.name);
  lua_pushvalue(L, mt);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &cls);
  lua_replace(L, swig);
  lua_settop(L, swig);
}

void RegisterClass(lua_State* L, ModuleContext* ctx, const ClassRecord& cls, int enclosing) {
  enclosing = lua_absindex(L, enclosing);
  ctx = OwnContext(L, *ctx->list, cls);
  PushInstanceMetatable(L, ctx, cls);
  const int instance = lua_gettop(L);
  RegisterNamespace(L, ctx, cls.statics, enclosing);
  const int table = lua_gettop(L);
  lua_getmetatable(L, table);
  const int staticMt = lua_gettop(L);
  if (cls.constructor) {
    lua_pushlightuserdata(L, ctx);
    PushFunction(L, ctx, cls.constructor);
    lua_pushcclosure(L, ConstructorProxy, 2);
    RawSetField(L, staticMt, "__call");
  }
  AddBaseStatics(L, *ctx->list, cls, table, 0);
  AddNamespaceDetails(L, ctx, cls.statics, table);
  lua_pushvalue(L, instance);
  RawSetField(L, staticMt, ".instance");
  lua_pushvalue(L, staticMt);
  RawSetField(L, instance, ".static");
  lua_settop(L, instance - 1);
}

int SwigType(lua_State* L) {
  luaL_checkany(L, 1);
  lua_pushstring(L, DescribeValueType(L, 1));
  return 1;
}

int SwigEquals(lua_State* L) {
  if (lua_type(L, 1) != LUA_TUSERDATA && lua_type(L, 1) != LUA_TLIGHTUSERDATA) return 0;
  if (lua_type(L, 2) != LUA_TUSERDATA && lua_type(L, 2) != LUA_TLIGHTUSERDATA) return 0;
  WrappedObject* a = ToWrapped(L, 1);
  WrappedObject* b = ToWrapped(L, 2);
  lua_pushboolean(L, a && b && a->object == b->object);
  return 1;
}

}  // namespace morvexlua
