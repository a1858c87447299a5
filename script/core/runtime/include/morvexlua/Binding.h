// What a generated wrapper calls: argument checks and conversions driven by a
// small static signature, pushing results, and the binding's error texts.
// A wrapper raises only while no C++ object with a destructor is alive in its
// frame; the core call itself runs inside MORVEXLUA_CALL.
#pragma once

#include <morvexlua/Records.h>
#include <morvexlua/TypeList.h>

#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace morvexlua {

enum class Kind : uint8_t {
  Self,        // the object of a member; nil refused
  SetterSelf,  // the object of an attribute setter; nil makes the setter do nothing
  Pointer,     // T*: a userdata or nil
  Reference,   // T& and classes by value: a userdata only
  VoidPtr,     // void*: any wrapped object or nil
  Int,         // signed integers and the enumerations the binding knows
  Unsigned,    // unsigned integers; `bits` wide
  Float,
  Double,
  Bool,
  String,   // std::string: all bytes
  CString,  // char const *: string, number or nil
};

struct Param {
  Kind kind;
  const char* spelling;  // declared spelling, for the argument-type message
  int type;              // module type index, -1 for none
  uint8_t bits;          // width of an unsigned parameter
  bool refuseNil;        // a pointer that the member copies from
  bool disown;           // hand the object over to the core
};

struct Signature {
  const char* coreName;     // qualified core name: count and type messages
  const char* wrapperName;  // conversion messages
  int count;
  const Param* params;
};

union Value {
  void* p;
  double d;
  long long i;
  unsigned long long u;
  bool b;
  struct {
    const char* s;
    size_t n;
  } str;
};

// Whether Base is reached from Derived through non-virtual bases only (a
// static down-cast is then well-formed): the up-cast moves every object alike.
template <class Derived, class Base, class = void>
struct FixedOffset : std::false_type {};
template <class Derived, class Base>
struct FixedOffset<Derived, Base, std::void_t<decltype(static_cast<Derived*>(std::declval<Base*>()))>>
    : std::true_type {};

inline ModuleContext* Context(lua_State* L) {
  return static_cast<ModuleContext*>(lua_touserdata(L, lua_upvalueindex(1)));
}
inline TypeRecord* Type(lua_State* L, int index) { return Context(L)->types[index]; }
// The same where a fast path may have read the context already.
inline TypeRecord* Type(lua_State* L, ModuleContext* ctx, int index) { return (ctx ? ctx : Context(L))->types[index]; }

// Count, Lua-type tests, then conversions into out[0..sig.count), a buffer
// that each wrapper sizes to its signature; raises with the binding's texts.
// The type indices follow `ctx`, or the running closure's context when null.
void Prepare(lua_State* L, const Signature& sig, Value* out, ModuleContext* ctx = nullptr);
// The common case in few Lua calls, unrolled by the generated wrappers:
// objects whose type was the last one converted to the wanted type, numbers
// and booleans. A false result sends the call to Prepare, which repeats
// everything with the full rules and messages.
inline bool FastObject(lua_State* L, int index, ModuleContext*& ctx, int type, Value& out) {
  auto* wrapped = static_cast<WrappedObject*>(lua_touserdata(L, index));
  if (!wrapped || lua_rawlen(L, index) < sizeof(WrappedObject)) return false;
  // Collected or released objects, and views, whose owner may be gone, take
  // the full checks.
  if (!wrapped->object || (wrapped->owned & kView)) return false;
  if (!ctx) ctx = static_cast<ModuleContext*>(lua_touserdata(L, lua_upvalueindex(1)));
  std::vector<CastEntry>& casts = ctx->types[type]->casts;
  if (casts[0].source != wrapped->type) {
    // Two types passed in turn: the second is found next to the front.
    if (casts.size() < 2 || casts[1].source != wrapped->type) return false;
    std::swap(casts[0], casts[1]);
  }
  out.p = ApplyCast(casts[0], wrapped->object);
  return true;
}
inline bool FastBool(lua_State* L, int index, Value& out) {
  if (lua_type(L, index) != LUA_TBOOLEAN) return false;
  out.b = lua_toboolean(L, index) != 0;
  return true;
}
inline bool FastNumber(lua_State* L, int index, Value& out) {
  int isNumber = 0;
  out.d = lua_tonumberx(L, index, &isNumber);
  return isNumber != 0;
}
// Lua strings only, all bytes (a C-string parameter stops at the first zero
// byte by itself); numbers and nil take the full checks.
inline bool FastText(lua_State* L, int index, Value& out) {
  if (lua_type(L, index) != LUA_TSTRING) return false;
  out.str.s = lua_tolstring(L, index, &out.str.n);
  return true;
}
inline bool FastInt(lua_State* L, int index, Value& out) {
  int isNumber = 0;
  const double d = lua_tonumberx(L, index, &isNumber);
  if (!isNumber || !(d > -2147483648.0 && d < 2147483648.0)) return false;
  out.i = static_cast<long long>(d);  // truncates toward zero
  return true;
}

// The tests of an overload candidate; never raises.
bool Matches(lua_State* L, const Signature& sig);
// The same tests as the dispatchers unroll them: the Lua type of each
// argument as one bit, read once, then only the tests the type leaves open.
inline unsigned LuaTypeBit(lua_State* L, int index) { return 1u << (lua_type(L, index) + 1); }
constexpr unsigned kBitNil = 1u << (LUA_TNIL + 1), kBitBoolean = 1u << (LUA_TBOOLEAN + 1),
                   kBitLightUserdata = 1u << (LUA_TLIGHTUSERDATA + 1), kBitNumber = 1u << (LUA_TNUMBER + 1),
                   kBitString = 1u << (LUA_TSTRING + 1), kBitUserdata = 1u << (LUA_TUSERDATA + 1);
inline bool MatchNumber(lua_State* L, int index, unsigned bit) {
  return bit == kBitNumber || (bit == kBitString && lua_isnumber(L, index));
}
bool MatchObjectSlow(lua_State* L, int index, int type);
inline bool MatchObject(lua_State* L, int index, unsigned bit, ModuleContext*& ctx, int type, bool nilPasses) {
  if (bit == kBitNil) return nilPasses;
  if (bit != kBitUserdata) return false;
  auto* wrapped = static_cast<WrappedObject*>(lua_touserdata(L, index));
  if (lua_rawlen(L, index) >= sizeof(WrappedObject) && wrapped->object && !(wrapped->owned & kView)) {
    if (!ctx) ctx = static_cast<ModuleContext*>(lua_touserdata(L, lua_upvalueindex(1)));
    const std::vector<CastEntry>& casts = ctx->types[type]->casts;
    if (!casts.empty() && casts[0].source == wrapped->type) return true;
  }
  return MatchObjectSlow(L, index, type);
}

// 0 on success, -1 on failure, -2 for an object already collected or
// released (or a view into one); flag bit 0 disowns the object first.
int ConvertPointer(lua_State* L, int index, void** out, TypeRecord* wanted, int flags);
// Whether the object of a wrapped userdata, or of the owner it views, is gone.
constexpr int kViewDepth = 8;
bool IsGone(lua_State* L, int index, const WrappedObject* wrapped);
[[noreturn]] void RaiseGone(lua_State* L, const char* wrapperName, int index);
// After a successful AddRef or Release made through the userdata at `index`:
// a release spends the script's own added references first, then Lua's.
void AddedReference(lua_State* L, int index);
void SpentReference(lua_State* L, int index);
// The userdata at `index` keeps the value at `kept` alive (its user value).
void KeepAlive(lua_State* L, int index, int kept);
WrappedObject* ToWrapped(lua_State* L, int index);  // null for anything not ours
const char* DescribeValueType(lua_State* L, int index);

void PushObject(lua_State* L, void* object, TypeRecord* type, int32_t owned);
// What a watched object calls as it is destroyed (context: its WrappedObject):
// the value no longer points at it, and refuses every use.
void ForgetObject(void* wrapped);
// Stops watching before a value lets go of its object.
void Unwatch(WrappedObject* wrapped);
// A borrowed view into the object at `ownerIndex`: keeps that userdata alive.
void PushView(lua_State* L, void* object, TypeRecord* type, int ownerIndex);
// The object that the view at `index` keeps alive, when it converts to
// `owner`; null for anything else (a value that is no view, another owner).
void* ViewOwner(lua_State* L, int index, TypeRecord* owner);
// Gives the userdata on top the metatable of its type's class; false for a
// type without a class (or one whose class is not registered yet).
bool SetClassMetatable(lua_State* L, TypeRecord* type);
// Room for a copy inside a new userdata; the copy is constructed there
// afterwards and, when `destroy` is given, destroyed on collection through
// MarkConstructed's hook. `flags` may hold kPlainBytes: a copy of plain
// bytes, which byte-level members may read and write within its size.
// Inline, so that each wrapper's sizes fold into its own code.
inline void* PushCopyStorage(lua_State* L, size_t size, size_t align, TypeRecord* type, int32_t flags = 0) {
  const size_t offset = (sizeof(WrappedObject) + align - 1) / align * align;
  auto* block = static_cast<char*>(lua_newuserdata(L, offset + size));
  auto* wrapped = reinterpret_cast<WrappedObject*>(block);
  wrapped->type = type;
  const bool cls = type && type->cls;
  // Another module may bind a class for this type: its delete hook must
  // never see storage that is part of the block.
  wrapped->owned = static_cast<uint16_t>((cls ? 0 : kOwned) | kCopy | (flags & kPlainBytes));
  wrapped->lookups = 0;
  wrapped->scriptReferences = 0;
  wrapped->object = block + offset;
  if (cls) SetClassMetatable(L, type);
  return block + offset;
}
void MarkConstructed(lua_State* L, int index, DeleteHook destroy);
// The object of a plain-bytes copy and its size; null for anything else.
void* PlainBytes(lua_State* L, int index, size_t* size);
template <class T>
void DestroyInPlace(void* p) {
  static_cast<T*>(p)->~T();
}
inline void PushString(lua_State* L, const std::string* s) { lua_pushlstring(L, s->data(), s->size()); }
inline void PushCString(lua_State* L, const char* s) {
  if (s) {
    lua_pushstring(L, s);
  } else {
    lua_pushnil(L);
  }
}

// Raising: each pushes the location prefix and the text, then lua_error.
[[noreturn]] void RaiseMessage(lua_State* L, const char* fmt, ...);
// No candidate matched: the message, unless an argument is a collected or
// released object, which gets its own message instead.
[[noreturn]] void RaiseOverload(lua_State* L, const char* wrapperName, const char* message);
// `text` was copied out of an exception with CopyText; it is freed here.
[[noreturn]] void RaiseCopied(lua_State* L, char* text);
char* CopyText(const char* text) noexcept;

// The setter of every read-only module or class-static variable: drops the
// value and raises "This variable is immutable".
int ImmutableVariable(lua_State* L);

}  // namespace morvexlua

// Runs one core call; a C++ exception becomes a Lua error raised after the
// scope of every temporary of the call has ended.
#define MORVEXLUA_CALL(L, statement)                                     \
  do {                                                                   \
    char* morvexlua_error_ = nullptr;                                    \
    try {                                                                \
      statement;                                                         \
    } catch (const std::exception& e) {                                  \
      morvexlua_error_ = ::morvexlua::CopyText(e.what());                \
    } catch (...) {                                                      \
      morvexlua_error_ = ::morvexlua::CopyText("unknown C++ exception"); \
    }                                                                    \
    if (morvexlua_error_) ::morvexlua::RaiseCopied(L, morvexlua_error_); \
  } while (0)
