// Argument checks and conversions: the count, the Lua-type test of every
// argument, then the conversions, each failure with its own message.
#include <morvexlua/Binding.h>

#include <algorithm>
#include <cmath>

namespace morvexlua {

WrappedObject* ToWrapped(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
  if (lua_rawlen(L, index) < sizeof(WrappedObject)) return nullptr;
  auto* wrapped = static_cast<WrappedObject*>(lua_touserdata(L, index));
  return Context(L)->list->Knows(wrapped->type) ? wrapped : nullptr;
}

const char* DescribeValueType(lua_State* L, int index) {
  const int t = lua_type(L, index);
  if (t == LUA_TUSERDATA || t == LUA_TLIGHTUSERDATA) {
    WrappedObject* wrapped = ToWrapped(L, index);
    if (wrapped && wrapped->type->pretty) return wrapped->type->pretty;
    return "userdata (unknown type)";
  }
  return lua_typename(L, t);
}

bool IsGone(lua_State* L, int index, const WrappedObject* wrapped) {
  if (!wrapped->object) return true;
  if (!(wrapped->owned & kView)) return false;
  // A view lives as long as the object it looks into: walk up its owners.
  lua_checkstack(L, 2 * kViewDepth);
  lua_pushvalue(L, index);
  int pushed = 1;
  bool gone = false;
  while (pushed < kViewDepth) {
    lua_getuservalue(L, -1);
    ++pushed;
    if (lua_type(L, -1) != LUA_TUSERDATA || lua_rawlen(L, -1) < sizeof(WrappedObject)) break;
    auto* owner = static_cast<WrappedObject*>(lua_touserdata(L, -1));
    if (!Context(L)->list->Knows(owner->type)) break;
    if (!owner->object) {
      gone = true;
      break;
    }
    if (!(owner->owned & kView)) break;
  }
  lua_pop(L, pushed);
  return gone;
}

int ConvertPointer(lua_State* L, int index, void** out, TypeRecord* wanted, int flags) {
  const int t = lua_type(L, index);
  if (t == LUA_TNIL) {
    *out = nullptr;
    return 0;
  }
  if (t != LUA_TUSERDATA || lua_rawlen(L, index) < sizeof(WrappedObject)) return -1;
  auto* wrapped = static_cast<WrappedObject*>(lua_touserdata(L, index));
  if (!wanted || (flags & 1)) {
    if (!Context(L)->list->Knows(wrapped->type)) return -1;
    if (IsGone(L, index, wrapped)) return -2;
    // A copy inside its userdata's block goes with the block: it can never
    // be handed over.
    if ((flags & 1) && (wrapped->owned & kCopy)) return -1;
    if (flags & 1) wrapped->owned &= ~kOwned;
    if (!wanted) {
      *out = wrapped->object;
      return 0;
    }
  }
  // Identity of records, not names: a foreign block cannot match by accident
  // because only records of this state's list are ever in a cast list.
  std::vector<CastEntry>& casts = wanted->casts;
  for (size_t i = 0; i < casts.size(); ++i) {
    if (casts[i].source != wrapped->type) continue;
    if (IsGone(L, index, wrapped)) return -2;
    if (i) std::rotate(casts.begin(), casts.begin() + i, casts.begin() + i + 1);
    *out = ApplyCast(casts[0], wrapped->object);
    return 0;
  }
  return -1;
}

void RaiseGone(lua_State* L, const char* wrapperName, int index) {
  RaiseMessage(L, "Error in %s (arg %d), the object '%s' was already collected or released", wrapperName, index,
               DescribeValueType(L, index));
}

void AddedReference(lua_State* L, int index) {
  if (WrappedObject* wrapped = ToWrapped(L, index)) {
    if (wrapped->object) ++wrapped->scriptReferences;
  }
}

void SpentReference(lua_State* L, int index) {
  WrappedObject* wrapped = ToWrapped(L, index);
  if (!wrapped || !wrapped->object) return;
  if (wrapped->scriptReferences > 0) {
    --wrapped->scriptReferences;
  } else if (wrapped->owned & kHoldsReference) {
    // Lua's own reference was the one released: the userdata no longer
    // holds the object. Had that destroyed it, its watch would have emptied
    // the value already.
    Unwatch(wrapped);
    wrapped->owned = 0;
    wrapped->object = nullptr;
  }
}

namespace {

bool TypeTest(lua_State* L, int index, const Param& p) {
  const int t = lua_type(L, index);
  switch (p.kind) {
    case Kind::Self:
    case Kind::Reference:
      return t == LUA_TUSERDATA || t == LUA_TLIGHTUSERDATA;
    case Kind::Pointer:
      if (p.refuseNil) return t == LUA_TUSERDATA || t == LUA_TLIGHTUSERDATA;
      return t == LUA_TNIL || t == LUA_TUSERDATA || t == LUA_TLIGHTUSERDATA;
    case Kind::SetterSelf:
    case Kind::VoidPtr:
      return t == LUA_TNIL || t == LUA_TUSERDATA || t == LUA_TLIGHTUSERDATA;
    case Kind::Int:
    case Kind::Unsigned:
    case Kind::Float:
    case Kind::Double:
      return lua_isnumber(L, index);
    case Kind::Bool:
      return t == LUA_TBOOLEAN;
    case Kind::String:
      return lua_isstring(L, index);
    case Kind::CString:
      if (p.refuseNil) return lua_isstring(L, index);
      return t == LUA_TNIL || lua_isstring(L, index);
  }
  return false;
}

long long Truncate(double d) {
  if (std::isnan(d)) return 0;
  d = std::trunc(d);
  if (d >= 9223372036854775807.0) return 9223372036854775807LL;
  if (d <= -9223372036854775807.0) return -9223372036854775807LL;
  return static_cast<long long>(d);
}

unsigned long long TruncateUnsigned(double d, int bits) {
  d = std::trunc(d);
  if (bits < 64) d = std::fmod(d, std::ldexp(1.0, bits));
  if (d >= 18446744073709551615.0) return 18446744073709551615ULL;
  return static_cast<unsigned long long>(d);
}

const char* WantedName(TypeRecord* wanted) { return wanted && wanted->pretty ? wanted->pretty : "void*"; }

}  // namespace

void Prepare(lua_State* L, const Signature& sig, Value* out, ModuleContext* ctx) {
  const int n = lua_gettop(L);
  if (n != sig.count)
    RaiseMessage(L, "Error in %s expected %d..%d args, got %d", sig.coreName, sig.count, sig.count, n);
  for (int i = 0; i < n; ++i) {
    if (!TypeTest(L, i + 1, sig.params[i]))
      RaiseMessage(L, "Error in %s (arg %d), expected '%s' got '%s'", sig.coreName, i + 1, sig.params[i].spelling,
                   DescribeValueType(L, i + 1));
  }
  for (int i = 0; i < n; ++i) {
    const Param& p = sig.params[i];
    const int index = i + 1;
    Value& v = out[i];
    switch (p.kind) {
      case Kind::Self:
      case Kind::SetterSelf:
      case Kind::Pointer:
      case Kind::Reference: {
        TypeRecord* wanted = p.type >= 0 ? Type(L, ctx, p.type) : nullptr;
        const int converted = ConvertPointer(L, index, &v.p, wanted, p.disown ? 1 : 0);
        if (converted == -2) RaiseGone(L, sig.wrapperName, index);
        if (converted != 0)
          RaiseMessage(L, "Error in %s (arg %d), expected '%s' got '%s'", sig.wrapperName, index, WantedName(wanted),
                       DescribeValueType(L, index));
        break;
      }
      case Kind::VoidPtr: {
        const int converted = ConvertPointer(L, index, &v.p, nullptr, 0);
        if (converted == -2) RaiseGone(L, sig.wrapperName, index);
        if (converted != 0)
          RaiseMessage(L, "Error in %s, expected a %s at argument number %d\n", sig.wrapperName, "void*", index);
        break;
      }
      case Kind::Int:
        v.i = Truncate(lua_tonumber(L, index));
        break;
      case Kind::Unsigned: {
        const double d = lua_tonumber(L, index);
        if (!(d >= 0)) RaiseMessage(L, "%s", "number must not be negative");
        v.u = TruncateUnsigned(d, p.bits ? p.bits : 64);
        break;
      }
      case Kind::Float:
      case Kind::Double:
        v.d = lua_tonumber(L, index);
        break;
      case Kind::Bool:
        v.b = lua_toboolean(L, index) != 0;
        break;
      case Kind::String:
        v.str.s = lua_tolstring(L, index, &v.str.n);
        break;
      case Kind::CString:
        v.str.n = 0;
        v.str.s = lua_isnil(L, index) ? nullptr : lua_tolstring(L, index, &v.str.n);
        break;
    }
  }
}

bool MatchObjectSlow(lua_State* L, int index, int type) {
  void* ignored = nullptr;
  return ConvertPointer(L, index, &ignored, Type(L, type), 0) == 0;
}

bool Matches(lua_State* L, const Signature& sig) {
  if (lua_gettop(L) != sig.count) return false;
  for (int i = 0; i < sig.count; ++i) {
    const Param& p = sig.params[i];
    const int index = i + 1;
    const int t = lua_type(L, index);
    void* ignored = nullptr;
    switch (p.kind) {
      case Kind::Self:
      case Kind::SetterSelf:
      case Kind::Pointer:
        if (t != LUA_TNIL && t != LUA_TUSERDATA) return false;
        if (ConvertPointer(L, index, &ignored, p.type >= 0 ? Type(L, p.type) : nullptr, 0) != 0) return false;
        break;
      case Kind::Reference:
        if (t != LUA_TUSERDATA) return false;
        if (ConvertPointer(L, index, &ignored, p.type >= 0 ? Type(L, p.type) : nullptr, 0) != 0) return false;
        break;
      case Kind::VoidPtr:
        if (t != LUA_TNIL && t != LUA_TUSERDATA && t != LUA_TLIGHTUSERDATA) return false;
        break;
      case Kind::Int:
      case Kind::Unsigned:
      case Kind::Float:
      case Kind::Double:
        if (!lua_isnumber(L, index)) return false;
        break;
      case Kind::Bool:
        if (t != LUA_TBOOLEAN) return false;
        break;
      case Kind::String:
        if (!lua_isstring(L, index)) return false;
        break;
      case Kind::CString:
        if (t != LUA_TNIL && !lua_isstring(L, index)) return false;
        break;
    }
  }
  return true;
}

}  // namespace morvexlua
