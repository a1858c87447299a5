-- The pure-Lua stand-ins of the dynamics Lua modules, as the script item's
-- default script requires them.
local dynamics = require('ext_Dynamics')
assert(type(dynamics) == 'table' and next(dynamics) == nil, 'ext_Dynamics should give an empty table')
local script = require('ext_DynamicsScript')
assert(type(script) == 'table', 'ext_DynamicsScript should give a table')
assert(script.morvexscript == require('morvexscript'), 'ext_DynamicsScript should hand on the core module')
assert(morvexscript == script.morvexscript, 'the core module should be the global morvexscript')
assert(morvexscript.SDK_GetInstance() ~= nil, 'the core module should reach the SDK')
