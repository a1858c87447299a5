// The records shared by every binding module of one Lua state: what a wrapped
// object looks like, the type records merged by mangled name, and the static
// class and module descriptions that the generated code fills in.
#pragma once

#include <lua.hpp>

#include <cstddef>
#include <cstdint>

namespace morvexlua {

struct ClassRecord;
struct ModuleContext;
struct TypeRecord;
struct WrappedObject;

using UpCast = void* (*)(void*);
using DeleteHook = void (*)(void*);
// Starts (on) or stops watching the object for its destruction on behalf of a
// WrappedObject: a destroyed object empties the values that point at it.
using WatchHook = void (*)(void* object, WrappedObject* wrapped, bool on);

// Bit 0 of WrappedObject::owned: Lua owns the object. Bit 1: the userdata holds
// one counted reference of a reference-counted object, dropped on collection
// whether or not the object was disowned since. Bit 2: the object is a copy
// inside the userdata's own block, destroyed in place on collection whatever
// its class's lifetime says. Bit 3: the object is a view into the object of
// the userdata held as its user value, and lives only as long as that one.
// Bit 4: a copy of a trivially copyable type, whose bytes members may read
// and write.
enum : int32_t { kOwned = 1, kHoldsReference = 2, kCopy = 4, kView = 8, kPlainBytes = 16 };

// The block of every wrapped-object userdata. Class-less copies returned by
// value are placed right after it in the same block. Kept small: every
// object pushed allocates one, and the collector's pace follows the bytes.
struct WrappedObject {
  TypeRecord* type;
  // Null once the userdata was collected, or its reference spent: such a
  // userdata is refused by every conversion.
  void* object;
  // Counted references a script added through this userdata and has not
  // released yet: a release through it spends these before Lua's own.
  int32_t scriptReferences;
  uint16_t owned;
  // Lookups resolved through its class's shared resolver; after a few the
  // instance gets a lookup cache of its own.
  uint16_t lookups;
};

// How collection ends an object of a class: delete it, or drop the counted
// reference that the userdata holds.
enum class Lifetime : uint8_t { None, Delete, Release };

struct MethodEntry {
  const char* name;
  lua_CFunction function;
};

// A getter that takes the context whose slots its class's type indices
// follow, instead of reading it from its closure: the resolver of a derived
// class, whose own context has other slots, runs it in place with that one.
using InPlaceGetter = int (*)(lua_State* L, ModuleContext* ctx);

struct AttributeEntry {
  const char* name;
  lua_CFunction getter;
  lua_CFunction setter;   // null for read-only members
  InPlaceGetter inPlace;  // the getter's body; null where it has none of its own
};

struct ConstantEntry {
  const char* name;
  double number;
  const char* text;  // non-null for string constants
};

struct NamespaceEntry {
  const char* name;
  const MethodEntry* functions;       // ended by a null name
  const AttributeEntry* attributes;   // ended by a null name
  const ConstantEntry* constants;     // ended by a null name
  const ClassRecord* const* classes;  // ended by null
};

struct ClassRecord {
  const char* name;
  // Mangled names of the types its wrappers name, ended by null: a wrapper's
  // type index is a position here, its own type first. The records are found
  // by these names when the module opens, so a class's source never depends
  // on the module's other tables.
  const char* const* typeNames;
  lua_CFunction constructor;  // null when scripts cannot construct it
  Lifetime lifetime;
  DeleteHook hook;  // deletes, or releases the counted reference
  const MethodEntry* methods;
  const AttributeEntry* attributes;
  const MethodEntry* metamethods;
  NamespaceEntry statics;
  const char* const* baseNames;  // pretty names of the bases, ended by null
  WatchHook watch;               // reference-counted classes; null for others
};

struct TypeEntry {
  const char* mangled;
  const char* pretty;      // may be null
  const ClassRecord* cls;  // null for class-less types
};

struct UpCastEntry {
  int target;  // the type that accepts
  int source;  // the derived type it accepts
  UpCast cast;
  bool fixed;  // through non-virtual bases only: the same move for every object
};

struct ModuleDescription {
  const char* name;
  const TypeEntry* types;  // sorted by mangled name
  int typeCount;
  const UpCastEntry* casts;
  int castCount;
  NamespaceEntry module;
  // Lua run once the module is registered; null or empty for none.
  const char* initText;
};

}  // namespace morvexlua
