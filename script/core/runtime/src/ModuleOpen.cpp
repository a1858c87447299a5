// Opening a module: join the shared type list, then build the module table.
#include "Internal.h"

#include <morvexlua/Module.h>

#include <cstddef>

namespace morvexlua {

void PushFunction(lua_State* L, ModuleContext* ctx, lua_CFunction fn) {
  lua_pushlightuserdata(L, ctx);
  lua_pushcclosure(L, fn, 1);
}

ModuleContext* OwnerOf(TypeList& list, const ClassRecord* cls) {
  for (ModuleContext* ctx : list.modules) {
    for (const ClassRecord* const* c = ctx->spec->module.classes; c && *c; ++c)
      if (*c == cls) return ctx;
  }
  return nullptr;
}

namespace {
void Merge(TypeList& list, const ModuleSpec& spec, ModuleContext* ctx);
}

ModuleContext* JoinTypeList(lua_State* L, const ModuleSpec& spec) {
  TypeList& list = SharedTypeList(L);
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &spec) == LUA_TUSERDATA) {
    auto* joined = static_cast<ModuleContext*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return joined;
  }
  lua_pop(L, 1);
  const size_t size = offsetof(ModuleContext, types) + sizeof(TypeRecord*) * (spec.typeCount ? spec.typeCount : 1);
  auto* ctx = static_cast<ModuleContext*>(lua_newuserdata(L, size));
  lua_rawsetp(L, LUA_REGISTRYINDEX, &spec);
  ctx->list = &list;
  ctx->spec = &spec;
  // Only C++ from here on: a failure is raised once its scope has ended.
  char* error = nullptr;
  try {
    Merge(list, spec, ctx);
  } catch (const std::exception& e) {
    error = CopyText(e.what());
  }
  if (error) RaiseCopied(L, error);
  return ctx;
}

namespace {

// Each type joins the record of its mangled name, or becomes that record;
// then the module's up-casts join the lists of the records they lead to.
void Merge(TypeList& list, const ModuleSpec& spec, ModuleContext* ctx) {
  std::vector<bool> merged(spec.typeCount, false);
  for (int i = 0; i < spec.typeCount; ++i) {
    const TypeSpec& t = spec.types[i];
    TypeRecord* record = list.FindMangled(t.mangled);
    if (record) {
      merged[i] = true;
      if (t.cls) record->cls = t.cls;
      if (!record->pretty) record->pretty = t.pretty;
    } else {
      list.records.push_back(TypeRecord{t.mangled, t.pretty, t.cls, {}});
      record = &list.records.back();
      record->casts.push_back(CastEntry{record, nullptr});
      list.byMangled.emplace(t.mangled, record);
      list.known.insert(record);
    }
    ctx->types[i] = record;
  }
  for (int c = 0; c < spec.castCount; ++c) {
    const CastSpec& cast = spec.casts[c];
    TypeRecord* target = ctx->types[cast.target];
    TypeRecord* source = ctx->types[cast.source];
    bool present = false;
    if (merged[cast.target]) {
      for (const CastEntry& e : target->casts) present = present || e.source == source;
    }
    if (!present) target->casts.insert(target->casts.begin() + 1, CastEntry{source, cast.cast});
  }
  list.modules.push_back(ctx);
}

}  // namespace

int OpenModule(lua_State* L, const ModuleSpec& spec) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  const int globals = lua_gettop(L);
  ModuleContext* ctx = JoinTypeList(L, spec);
  lua_pushliteral(L, "swig_type");
  PushFunction(L, ctx, SwigType);
  lua_rawset(L, globals);
  lua_pushliteral(L, "swig_equals");
  PushFunction(L, ctx, SwigEquals);
  lua_rawset(L, globals);
  RegisterNamespace(L, ctx, spec.module, globals);
  return 1;
}

}  // namespace morvexlua
