-- The terrain module opened without morvexscript before it: its own members
-- only; morvexscript opened afterwards gives it no bases either.
local land = require "ext_LandscapeScript"
local probe = require "landscapeprobe"
local t = require "terrain_support"

assert(probe.LoadLandscape(), "the core's plug-in manager loads ext_Landscape")
local terrain = land.Terrain(probe.Factory("Terrain"))
terrain:SetWidth(3)
terrain:SetHeight(3)
terrain:SetHeightScale(1)
terrain:Load(probe.HeightRows(3, 3, 2))
t.equal(terrain:GetHeightAt(probe.Point(0, 0, 0)), 2, "own member")
t.equal(land.Terrain_InvalidHeight, 1.1754943508222875e-38, "module variable")
for _, name in ipairs({ "GetInstanceName", "SetInstanceName", "GetRoot", "GetIsPickable" }) do
  t.equal(terrain[name], nil, "base member " .. name)
end
t.equal(land.CastSceneItemToTerrain(terrain):GetWidth(), 3, "a terrain cast to itself")
require "morvexscript"
t.equal(land.Terrain(probe.Factory("Terrain")).GetInstanceName, nil, "base member after a later morvexscript")
print("ok")
