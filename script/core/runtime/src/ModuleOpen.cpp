// Opening a module: join the shared type list, then build the module table.
#include "Internal.h"

#include <cstdio>

#include <morvexlua/Module.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace morvexlua {

void PushFunction(lua_State* L, ModuleContext* ctx, lua_CFunction fn) {
  lua_pushlightuserdata(L, ctx);
  lua_pushcclosure(L, fn, 1);
}

ModuleContext* OwnerOf(TypeList& list, const ClassRecord* cls) {
  for (ModuleContext* ctx : list.modules) {
    for (const ClassRecord* const* c = ctx->description->module.classes; c && *c; ++c)
      if (*c == cls) return ctx;
  }
  return nullptr;
}

ModuleContext* ClassContext(TypeList& list, const ClassRecord& cls) {
  auto it = list.classes.find(&cls);
  return it == list.classes.end() ? nullptr : it->second;
}

namespace {

void Merge(TypeList& list, const ModuleDescription& desc, ModuleContext* ctx);

size_t ContextSize(int count) { return offsetof(ModuleContext, types) + sizeof(TypeRecord*) * (count ? count : 1); }

// Every type a class names is in its module's own table (sorted by mangled
// name), so that merging the module gives each of them a record; checked
// before anything is joined.
void CheckClassTypes(lua_State* L, const ModuleDescription& desc) {
  const TypeEntry* end = desc.types + desc.typeCount;
  for (const ClassRecord* const* c = desc.module.classes; c && *c; ++c) {
    for (const char* const* name = (*c)->typeNames; name && *name; ++name) {
      const TypeEntry* found = std::lower_bound(
          desc.types, end, *name, [](const TypeEntry& t, const char* n) { return std::strcmp(t.mangled, n) < 0; });
      if (found == end || std::strcmp(found->mangled, *name) != 0)
        luaL_error(L, "binding module %s: class %s names type %s, which the module does not list", desc.name,
                   (*c)->name, *name);
    }
  }
}

// The context of each class of the module, its slots found by the class's
// type names among the records just merged. The blocks hang off the module's
// context, so they live as long as it does.
void JoinClasses(lua_State* L, TypeList& list, const ModuleDescription& desc, int block) {
  lua_newtable(L);
  lua_Integer n = 0;
  for (const ClassRecord* const* c = desc.module.classes; c && *c; ++c) {
    int count = 0;
    while ((*c)->typeNames && (*c)->typeNames[count]) ++count;
    auto* ctx = static_cast<ModuleContext*>(lua_newuserdata(L, ContextSize(count)));
    lua_rawseti(L, -2, ++n);
    ctx->list = &list;
    ctx->description = &desc;
    for (int i = 0; i < count; ++i) ctx->types[i] = list.FindMangled((*c)->typeNames[i]);
    char* error = nullptr;
    try {
      list.classes[*c] = ctx;
    } catch (const std::exception& e) {
      error = CopyText(e.what());
    }
    if (error) RaiseCopied(L, error);
  }
  lua_setuservalue(L, block);
}

}  // namespace

ModuleContext* JoinTypeList(lua_State* L, const ModuleDescription& desc) {
  TypeList& list = SharedTypeList(L);
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &desc) == LUA_TUSERDATA) {
    auto* joined = static_cast<ModuleContext*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return joined;
  }
  lua_pop(L, 1);
  CheckClassTypes(L, desc);
  auto* ctx = static_cast<ModuleContext*>(lua_newuserdata(L, ContextSize(desc.typeCount)));
  const int block = lua_gettop(L);
  ctx->list = &list;
  ctx->description = &desc;
  // Only C++ here: a failure is raised once its scope has ended.
  char* error = nullptr;
  try {
    Merge(list, desc, ctx);
    AddInPlaceCallers(list);
    for (const ClassRecord* const* c = desc.module.classes; c && *c; ++c) {
      for (const AttributeEntry* a = (*c)->attributes; a && a->name; ++a)
        if (a->inPlace) list.inPlaceGetters.emplace(a->getter, a->inPlace);
    }
  } catch (const std::exception& e) {
    error = CopyText(e.what());
  }
  if (error) RaiseCopied(L, error);
  JoinClasses(L, list, desc, block);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &desc);
  return ctx;
}

namespace {

// Each type joins the record of its mangled name, or becomes that record;
// then the module's up-casts join the lists of the records they lead to.
void Merge(TypeList& list, const ModuleDescription& desc, ModuleContext* ctx) {
  std::vector<bool> merged(desc.typeCount, false);
  for (int i = 0; i < desc.typeCount; ++i) {
    const TypeEntry& t = desc.types[i];
    TypeRecord* record = list.FindMangled(t.mangled);
    if (record) {
      merged[i] = true;
      if (t.cls) record->cls = t.cls;
      if (!record->pretty) record->pretty = t.pretty;
    } else {
      list.records.push_back(TypeRecord{t.mangled, t.pretty, t.cls, {}});
      record = &list.records.back();
      record->casts.push_back(CastEntry{record, nullptr, true});
      list.byMangled.emplace(t.mangled, record);
      list.known.insert(record);
    }
    ctx->types[i] = record;
  }
  for (int c = 0; c < desc.castCount; ++c) {
    const UpCastEntry& cast = desc.casts[c];
    TypeRecord* target = ctx->types[cast.target];
    TypeRecord* source = ctx->types[cast.source];
    bool present = false;
    if (merged[cast.target]) {
      for (const CastEntry& e : target->casts) present = present || e.source == source;
    }
    if (!present) target->casts.insert(target->casts.begin() + 1, CastEntry{source, cast.cast, cast.fixed});
  }
  list.modules.push_back(ctx);
}

}  // namespace

int OpenModule(lua_State* L, const ModuleDescription& desc) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  const int globals = lua_gettop(L);
  ModuleContext* ctx = JoinTypeList(L, desc);
  lua_pushliteral(L, "swig_type");
  PushFunction(L, ctx, SwigType);
  lua_rawset(L, globals);
  lua_pushliteral(L, "swig_equals");
  PushFunction(L, ctx, SwigEquals);
  lua_rawset(L, globals);
  RegisterNamespace(L, ctx, desc.module, globals);
  if (desc.initText && *desc.initText) {
    // A failing text is reported, never raised: the module stays usable.
    const int top = lua_gettop(L);
    if (luaL_loadstring(L, desc.initText) != LUA_OK || lua_pcall(L, 0, LUA_MULTRET, 0) != LUA_OK) {
      const char* text = lua_tostring(L, -1);
      std::fprintf(stderr, "%s\n", text ? text : "(error object is not a string)");
    }
    lua_settop(L, top);
  }
  return 1;
}

}  // namespace morvexlua
