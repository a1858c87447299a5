// The per-state list of wrapped types. It lives inside a userdata anchored in
// the registry, so it is freed with its Lua state and several states in one
// process never share (or outlive) each other's records.
#pragma once

#include <morvexlua/Records.h>

#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace morvexlua {

struct CastEntry {
  TypeRecord* source;
  UpCast cast;  // null: the same address
  // The base is not virtual, so the cast moves every object by the same
  // amount: once it is seen to move nothing, the call is dropped.
  bool fixed;
};

// Calls a cast, dropping it when it turns out to be the identity.
inline void* ApplyCast(CastEntry& entry, void* object) {
  if (!entry.cast) return object;
  void* moved = entry.cast(object);
  if (entry.fixed && object && moved == object) entry.cast = nullptr;
  return moved;
}

struct TypeRecord {
  const char* mangled;
  const char* pretty;
  const ClassRecord* cls;
  std::vector<CastEntry> casts;  // most recently matched first
  // Registry reference of its class's metatable once a push found it (0
  // before): an integer key, read without hashing at every push.
  int metatable = 0;
};

// What one module sees of the shared list in one state: its slots, in the
// order of its own type table, point at the merged records. Each class of a
// module has a context of its own whose slots follow the class's type names.
struct ModuleContext {
  struct TypeList* list;
  const ModuleDescription* description;
  TypeRecord* types[1];  // really description->typeCount entries
};

struct TypeList {
  std::deque<TypeRecord> records;
  std::unordered_map<std::string, TypeRecord*> byMangled;
  std::unordered_set<const TypeRecord*> known;
  std::vector<ModuleContext*> modules;  // in the order they joined
  std::unordered_map<const ClassRecord*, ModuleContext*> classes;
  // The resolvers and constructor proxies of every module's runtime, which
  // run wrappers in place: a wrapper raising there gives the location it
  // would give called from them through Lua.
  std::unordered_set<lua_CFunction> inPlaceCallers;
  // Of those, the class resolvers alone.
  std::unordered_set<lua_CFunction> resolvers;
  // The getters of every joined class that also take their context (by
  // the function that reads it from its closure).
  std::unordered_map<lua_CFunction, InPlaceGetter> inPlaceGetters;

  TypeRecord* FindMangled(const char* mangled) const;
  // A mangled name first, then any "|"-separated spelling, blanks ignored.
  TypeRecord* FindByName(const char* name) const;
  // Objects come in runs of one type (a loop collecting what it made): the
  // last record found answers before the set.
  bool Knows(const TypeRecord* record) const {
    if (record && record == lastKnown) return true;
    if (!known.count(record)) return false;
    lastKnown = record;
    return true;
  }

  mutable const TypeRecord* lastKnown = nullptr;
};

// The list of this state, created (and stored in the registry) on first use.
TypeList& SharedTypeList(lua_State* L);

}  // namespace morvexlua
