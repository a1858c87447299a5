-- Stands in for the Lua side of the dynamics plug-in, which has no Lua open
-- function: requiring it succeeds and gives an empty table.
return {}
