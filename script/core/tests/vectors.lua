-- Vectors for the binding tests: made with Vector3Helper (the view keeps its
-- helper alive), and read back through the core's plane distance, since a
-- vector itself has no members.
local m = require "morvexscript"
local vectors = {}

function vectors.v3(x, y, z)
  local h = m.Vector3Helper()
  h:Init(x, y, z)
  return h:ToVector3()
end

local axes = { vectors.v3(1, 0, 0), vectors.v3(0, 1, 0), vectors.v3(0, 0, 1) }

function vectors.xyz(v)
  return m.Plane_DistanceFromPoint(axes[1], 0, v), m.Plane_DistanceFromPoint(axes[2], 0, v),
    m.Plane_DistanceFromPoint(axes[3], 0, v)
end

-- "x y z" with the components as Lua prints them, for one comparison.
function vectors.text(v)
  return string.format("%g %g %g", vectors.xyz(v))
end

-- The core's factory of an item type, as the SDK lists it.
function vectors.factory(type)
  return m.SDK_GetInstance():GetFactoryManager():ItemWithType(type)
end

return vectors
