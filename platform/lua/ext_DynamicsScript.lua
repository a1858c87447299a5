-- Stands in for the Lua binding of the dynamics classes: it binds no class of
-- its own and hands on the core module.
local m = require('morvexscript')
return { morvexscript = m }
