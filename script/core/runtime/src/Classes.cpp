// Class registration: the instance metatable of each class (shared by every
// module of the state through the registry table "SWIG") and its static table.
#include "Internal.h"

#include <cstdint>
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

// What Lookup found, left on the stack: nothing, a method, the value that
// "__getitem" gave, or a getter of ".get" not called yet.
enum Found { kNotFound = 0, kMethod = 1, kValue = 2, kGetter = 3 };

// Lookup on an instance: ".get", ".fn", "__getitem", then the bases depth
// first. Resolved methods and getters are cached per class, so a repeated
// call costs one raw table read.
int Lookup(lua_State* L, int mt, int depth) {
  if (depth > 64) return kNotFound;
  mt = lua_absindex(L, mt);
  if (RawGetField(L, mt, ".get") == LUA_TTABLE) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) != LUA_TNIL && lua_iscfunction(L, -1)) {
      lua_remove(L, -2);
      return kGetter;
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  if (RawGetField(L, mt, ".fn") == LUA_TTABLE) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, -2) != LUA_TNIL && lua_isfunction(L, -1)) {
      lua_remove(L, -2);
      return kMethod;
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  if (RawGetField(L, mt, "__getitem") != LUA_TNIL && lua_iscfunction(L, -1)) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    return kValue;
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
  return kNotFound;
}

// The context that the C closure at `index` reads, when that is all it
// reads (one upvalue, a light userdata); null for anything else.
void* ContextRead(lua_State* L, int index) {
  if (!lua_iscfunction(L, index) || !lua_getupvalue(L, index, 1)) return nullptr;
  void* ctx = lua_type(L, -1) == LUA_TLIGHTUSERDATA ? lua_touserdata(L, -1) : nullptr;
  lua_pop(L, 1);
  if (!ctx || !lua_getupvalue(L, index, 2)) return ctx;
  lua_pop(L, 1);
  return nullptr;
}

// A getter as the class cache keeps it. One that reads the resolver's own
// context (every getter of the class's own table does) is kept as a light
// userdata, its C function, and called straight from the resolver without
// reading any other object; a getter of a base bound in another context is
// kept as a full userdata whose user value is the closure, called through Lua
// where the getter slots do not run it in place with its own class's context.
bool ReadsOnly(lua_State* L, int index, ModuleContext* ctx) { return ctx && ContextRead(L, index) == ctx; }

// The body of the getter at `index`, and the context of the class that
// binds it in `ctx`; null for a getter that has none (one a script added).
InPlaceGetter BodyOf(lua_State* L, int index, ModuleContext* own, ModuleContext** ctx) {
  void* read = ContextRead(L, index);
  if (!read) return nullptr;
  TypeList& list = *own->list;
  const auto found = list.inPlaceGetters.find(lua_tocfunction(L, index));
  if (found == list.inPlaceGetters.end()) return nullptr;
  for (const auto& joined : list.classes) {
    if (joined.second != read) continue;
    *ctx = joined.second;
    return found->second;
  }
  return nullptr;
}

// The getters a resolver runs in place, found by the address of the name's
// Lua string before any table is read. Equal short strings are one string
// in Lua, and each name here is also a key of the class cache, so it stays
// alive, and its address its own, for as long as it is here; a name made
// apart (a long string) just misses, and takes the class cache. A full
// table keeps what it has: the class cache answers for the rest.
struct GetterSlots {
  static constexpr unsigned kCount = 32, kProbes = 4;
  struct Slot {
    const char* name;
    // The getter's body and the context of the class that binds it (the
    // body reads no closure), or else the getter itself, of the class's
    // own table.
    InPlaceGetter body;
    ModuleContext* ctx;
    lua_CFunction getter;
  };
  Slot slots[kCount];

  static unsigned Home(const char* name) {
    const auto bits = reinterpret_cast<uintptr_t>(name);
    return static_cast<unsigned>((bits >> 4) ^ (bits >> 9));
  }
  const Slot* Find(const char* name) const {
    for (unsigned i = 0, at = Home(name); i < kProbes; ++i, ++at) {
      const Slot& slot = slots[at % kCount];
      if (slot.name == name) return &slot;
      if (!slot.name) return nullptr;
    }
    return nullptr;
  }
  void Add(const Slot& added) {
    for (unsigned i = 0, at = Home(added.name); i < kProbes; ++i, ++at) {
      Slot& slot = slots[at % kCount];
      if (slot.name && slot.name != added.name) continue;
      slot = added;
      return;
    }
  }
};

void PushGetterSlots(lua_State* L) { std::memset(lua_newuserdata(L, sizeof(GetterSlots)), 0, sizeof(GetterSlots)); }

// The slots at `index`, when it holds them (null for anything else).
GetterSlots* ToGetterSlots(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_rawlen(L, index) != sizeof(GetterSlots)) return nullptr;
  return static_cast<GetterSlots*>(lua_touserdata(L, index));
}

// Runs a getter of the slots on the object at 1, left alone on the stack as
// a call through Lua would leave it.
int RunSlot(lua_State* L, const GetterSlots::Slot& slot) {
  lua_settop(L, 1);
  return slot.body ? slot.body(L, slot.ctx) : slot.getter(L);
}

// The getter of the attribute named at 2 that the slots at `slots` hold,
// run in place; -1 when they hold none.
int CallSlot(lua_State* L, int slots) {
  if (lua_type(L, 2) != LUA_TSTRING) return -1;
  const GetterSlots::Slot* slot = static_cast<const GetterSlots*>(lua_touserdata(L, slots))->Find(lua_tostring(L, 2));
  return slot ? RunSlot(L, *slot) : -1;
}

// Calls the getter kept directly (the light userdata at `entry`) on the
// object at 1: the object is left alone on the stack, as a call through Lua
// would give it.
int CallDirect(lua_State* L, int entry) {
  const auto direct = reinterpret_cast<lua_CFunction>(lua_touserdata(L, entry));
  lua_settop(L, 1);
  return direct(L);
}

// Calls a getter kept as a full userdata (at `entry`) through Lua.
int CallThroughLua(lua_State* L, int entry) {
  lua_getuservalue(L, entry);
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

// The getter that Lookup left on top: remembered in the class cache at
// `cache` under the key at 2 (string keys only, as for methods), and in the
// getter slots at `slots` when it runs in place, then called.
int CacheGetter(lua_State* L, int cache, int slots, ModuleContext* ctx) {
  const int getter = lua_gettop(L);
  const bool direct = ReadsOnly(L, getter, ctx);
  GetterSlots::Slot slot{nullptr, nullptr, nullptr, nullptr};
  slot.body = BodyOf(L, getter, ctx, &slot.ctx);
  if (direct) {
    slot.getter = lua_tocfunction(L, getter);
    lua_pushlightuserdata(L, reinterpret_cast<void*>(slot.getter));
  } else {
    lua_newuserdata(L, 1);
    lua_pushvalue(L, getter);
    lua_setuservalue(L, -2);
  }
  if (lua_type(L, 2) == LUA_TSTRING) {
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, cache);
    slot.name = lua_tostring(L, 2);
    GetterSlots* held = ToGetterSlots(L, slots);
    if (held && (slot.body || slot.getter)) held->Add(slot);
  }
  if (slot.body) return RunSlot(L, slot);
  return direct ? CallDirect(L, lua_gettop(L)) : CallThroughLua(L, lua_gettop(L));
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

// __index of an instance cache, a miss: upvalue 2 is the class metatable,
// upvalue 3 the class cache, which attribute names find first, and upvalue 4
// its getter slots.
int PromotedIndex(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 2);
  lua_pushvalue(L, 1);
  lua_rawgetp(L, 1, &kSelfKey);
  lua_replace(L, 1);
  const int slot = CallSlot(L, lua_upvalueindex(4));
  if (slot >= 0) return slot;
  lua_pushvalue(L, 2);
  const int cached = lua_rawget(L, lua_upvalueindex(3));
  if (cached == LUA_TLIGHTUSERDATA) return CallDirect(L, 4);
  if (cached == LUA_TUSERDATA) return CallThroughLua(L, 4);
  int found = kMethod;
  if (cached == LUA_TNIL) {
    lua_pop(L, 1);
    found = Lookup(L, lua_upvalueindex(2), 0);
    if (found == kNotFound) return 0;
    if (found == kGetter) return CacheGetter(L, lua_upvalueindex(3), lua_upvalueindex(4), Context(L));
  }
  if (found == kMethod && lua_type(L, 2) == LUA_TSTRING) {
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

// The resolver of a class with getters: upvalue 1 its context, 2 its cache
// of resolved methods and getters, 3 the class metatable, 4 the metatable of
// instance caches, 5 the getter slots of the class cache.
int InstanceIndex(lua_State* L) {
  const int slot = CallSlot(L, lua_upvalueindex(5));
  if (slot >= 0) return slot;
  lua_pushvalue(L, 2);
  switch (lua_rawget(L, lua_upvalueindex(2))) {
    case LUA_TNIL:
      break;
    case LUA_TLIGHTUSERDATA:
      return CallDirect(L, 3);
    case LUA_TUSERDATA:
      return CallThroughLua(L, 3);
    default:
      Resolved(L);
      return 1;
  }
  lua_pop(L, 1);
  const int found = Lookup(L, lua_upvalueindex(3), 0);
  if (found == kNotFound) return 0;
  if (found == kGetter) return CacheGetter(L, lua_upvalueindex(2), lua_upvalueindex(5), Context(L));
  if (found == kMethod && lua_type(L, 2) == LUA_TSTRING) {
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
  Unwatch(wrapped);
  if (wrapped->owned & kCopy) {
    DestroyCopy(L, 1, wrapped);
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

// The object is the first argument (self of a method call): further
// arguments are never disowned.
int Disown(lua_State* L) {
  if (WrappedObject* wrapped = ToWrapped(L, 1)) wrapped->owned &= ~kOwned;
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

// "__call" of a static table: upvalue 1 is the class's context, which its
// constructor reads too, so the constructor runs as part of this call
// without the class table (upvalue 2 is the class record).
int ConstructorProxy(lua_State* L) {
  const auto* cls = static_cast<const ClassRecord*>(lua_touserdata(L, lua_upvalueindex(2)));
  if (lua_gettop(L) > 0) lua_remove(L, 1);
  return cls->constructor(L);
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

// Empties the table at `table`.
void ClearTable(lua_State* L, int table) {
  table = lua_absindex(L, table);
  lua_pushnil(L);
  while (lua_next(L, table)) {
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_pushnil(L);
    lua_rawset(L, table);
  }
}

// Without getters anywhere in the chain, lookup is a plain table read that
// the Lua VM does itself; otherwise a resolver with a per-class cache. A
// class that has its resolver already keeps it (its context, and the class
// cache and getter slots that promoted instances read too) with both
// emptied, whichever module's runtime made it.
void InstallLookup(lua_State* L, ModuleContext* ctx, int mt) {
  mt = lua_absindex(L, mt);
  const bool getters = ChainHasGetters(L, mt, 0);
  // The resolver found may be another module's runtime's; its second
  // upvalue is its cache, its fifth the getter slots.
  RawGetField(L, mt, "__index");
  const lua_CFunction current = lua_tocfunction(L, -1);
  if (getters && current && ctx->list->resolvers.count(current) && lua_getupvalue(L, -1, 2)) {
    const bool cache = lua_istable(L, -1);
    if (cache) {
      // The slots go first: the names they hold live as keys of the cache.
      if (lua_getupvalue(L, -2, 5)) {
        if (GetterSlots* slots = ToGetterSlots(L, -1)) std::memset(slots, 0, sizeof(GetterSlots));
        lua_pop(L, 1);
      }
      ClearTable(L, -1);
    }
    lua_pop(L, 2);
    if (cache) return;
  } else {
    lua_pop(L, 1);
  }
  if (!getters) {
    lua_newtable(L);
    FlattenMethods(L, mt, lua_gettop(L), 0);
  } else {
    lua_pushlightuserdata(L, ctx);
    lua_newtable(L);
    const int cache = lua_gettop(L);
    lua_pushvalue(L, mt);
    lua_newtable(L);
    PushGetterSlots(L);
    const int slots = lua_gettop(L);
    lua_pushlightuserdata(L, ctx);
    lua_pushvalue(L, mt);
    lua_pushvalue(L, cache);
    lua_pushvalue(L, slots);
    lua_pushcclosure(L, PromotedIndex, 4);
    RawSetField(L, slots - 1, "__index");
    lua_pushcclosure(L, InstanceIndex, 5);
  }
  RawSetField(L, mt, "__index");
}

// A member added to a class's ".fn" or ".get" from a script: store it, then
// rebuild the lookup of every class, since derived classes inherit it.
int MembersChanged(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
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
    lua_pushlightuserdata(L, const_cast<ClassRecord*>(&cls));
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

void AddInPlaceCallers(TypeList& list) {
  list.inPlaceCallers.insert({InstanceIndex, PromotedIndex, ConstructorProxy});
  list.resolvers.insert(InstanceIndex);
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
