// Opening a binding module in a Lua state: join the shared type list, register
// the classes and the module table, set the globals swig_type and swig_equals.
#pragma once

#include <morvexlua/Records.h>

namespace morvexlua {

// Leaves the module table on the stack (also stored as the global of its name).
int OpenModule(lua_State* L, const ModuleDescription& desc);

}  // namespace morvexlua
