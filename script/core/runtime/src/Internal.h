// Pieces of the runtime shared between its sources, not used by wrappers.
#pragma once

#include <morvexlua/Binding.h>

namespace morvexlua {

// Pushes fn as a closure whose first upvalue is the module's context.
void PushFunction(lua_State* L, ModuleContext* ctx, lua_CFunction fn);
ModuleContext* JoinTypeList(lua_State* L, const ModuleDescription& desc);
// The module that defines cls in this state (null when none joined).
ModuleContext* OwnerOf(TypeList& list, const ClassRecord* cls);
// The context that the wrappers of cls see (null when its module has not joined).
ModuleContext* ClassContext(TypeList& list, const ClassRecord& cls);
// Leaves the new namespace table on the stack; stores it under its name in the
// table at `enclosing` when that index is not 0.
void RegisterNamespace(lua_State* L, ModuleContext* ctx, const NamespaceEntry& ns, int enclosing);
void AddNamespaceDetails(lua_State* L, ModuleContext* ctx, const NamespaceEntry& ns, int table);
// The instance metatable of cls, registering it first when needed; leaves it
// on the stack. Then the static table goes into the table at `enclosing`.
void RegisterClass(lua_State* L, ModuleContext* ctx, const ClassRecord& cls, int enclosing);
void PushInstanceMetatable(lua_State* L, ModuleContext* ctx, const ClassRecord& cls);

// Runs the destructor of a copy placed in its userdata block (at `index`), once.
void DestroyCopy(lua_State* L, int index, WrappedObject* wrapped);

// The functions of this runtime that run wrappers in place, as part of
// their own call instead of through Lua, join the list's sets; may throw.
void AddInPlaceCallers(TypeList& list);

int SwigType(lua_State* L);
int SwigEquals(lua_State* L);

}  // namespace morvexlua
