-- The navigation items' maps reached by name from a script, through the
-- core's scene-item members: values set by name reach the accessors, the
-- properties carry their type codes, and Build runs by name.
package.path = arg[0]:match("(.*/)") .. "../../../core/tests/?.lua;" .. package.path
local m = require "morvexscript"
local nav = require "ext_PathfindingScript"
local probe = require "pathfindingprobe"
local t = require "support"

local function f32(x) return (string.unpack("f", string.pack("f", x))) end
local function make(class) return nav[class](probe.Factory(class)) end

local tiled, mesh, crowd, agent = make("TiledNavMesh"), make("NavMesh"), make("NavMeshCrowd"), make("NavMeshAgent")
local items = {
  TiledNavMesh = { tiled, probe.TiledAsSceneItem(tiled) }, NavMesh = { mesh, mesh },
  NavMeshCrowd = { crowd, crowd }, NavMeshAgent = { agent, probe.AsSceneItem(agent) },
}
local SETTINGS = {
  { "CellSize", "CellSize", 0.25 }, { "CellHeight", "CellHeight", 0.125 }, { "AgentRadius", "AgentRadius", 0.5 },
  { "AgentMaxClimb", "AgentMaxClimb", 0.75 }, { "AgentMaxSlope", "AgentMaxSlope", 30 },
  { "RegionMinSize", "RegionMinSize", 4 }, { "RegionMergeSize", "RegionMergeSize", 10 },
  { "EdgeMaxLength", "MaxEdgeLength", 6 }, { "EdgeMaxError", "MaxEdgeError", 1.5 },
  { "SampleDistance", "SampleDistance", 3 }, { "SampleMaxError", "SampleError", 2.1 },
}
-- Each class: property name, accessor name, value set, and its type code.
local TABLES = {
  TiledNavMesh = { { "ShowNavMesh", "ShowNavMesh", true, 1 } },
  NavMesh = { { "DrawMode", "DrawMode", 2, 2 } },
  NavMeshCrowd = {
    { "MaxAgents", "MaxAgents", 7, 5 }, { "AgentRadius", "AgentRadius", 0.25, 4 },
    { "AgentMaxSpeed", "AgentMaxSpeed", 2.5, 4 }, { "AgentMaxAcceleration", "AgentMaxAcceleration", 4, 4 },
    { "AgentPathOptimisationRangeFactor", "AgentPathOptimisationRangeFactor", 12, 4 },
    { "AgentCollisionQueryRangeFactor", "AgentCollisionQueryRangeFactor", 6, 4 },
    { "SeparationWeight", "SeparationWeight", 1.5, 4 }, { "AvoidanceQuality", "AvoidanceQuality", 1, 4 },
    { "AnticipateTurns", "AnticipateTurns", false, 1 }, { "OptimiseVision", "OptimiseVision", false, 1 },
    { "OptimiseTopology", "OptimiseTopology", false, 1 }, { "AvoidObstacles", "AvoidObstacles", false, 1 },
    { "SetSeperation", "Separation", true, 1 }, { "AgentSceneRoot", "AgentSceneRoot", "walker", 10 },
  },
  NavMeshAgent = {
    { "Radius", "Radius", 0.25, 4 }, { "MaxSpeed", "MaxSpeed", 2.5, 4 },
    { "MaxAcceleration", "MaxAcceleration", 4, 4 },
    { "PathOptimisationRangeFactor", "PathOptimisationRangeFactor", 12, 4 },
    { "CollisionQueryRangeFactor", "CollisionQueryRangeFactor", 6, 4 },
    { "SeparationWeight", "SeparationWeight", 1.5, 4 }, { "AvoidanceQuality", "AvoidanceQuality", 1, 4 },
    { "AnticipateTurns", "AnticipateTurns", false, 1 }, { "OptimiseVision", "OptimiseVision", false, 1 },
    { "OptimiseTopology", "OptimiseTopology", false, 1 }, { "AvoidObstacles", "AvoidObstacles", false, 1 },
    { "SetSeperation", "Separation", true, 1 },
  },
}
for _, class in ipairs({ "TiledNavMesh", "NavMesh" }) do
  for _, s in ipairs(SETTINGS) do table.insert(TABLES[class], { s[1], s[2], s[3], 4 }) end
end
for class, rows in pairs(TABLES) do
  local item, asItem = items[class][1], items[class][2]
  for _, row in ipairs(rows) do
    local name, accessor, value, code = row[1], row[2], row[3], row[4]
    t.equal(asItem:SetPropertyValueByName(name, value), true, class .. " " .. name .. " set by name")
    local expected = type(value) == "number" and code == 4 and f32(value) or value
    t.equal(item["Get" .. accessor](item), expected, class .. " " .. name .. " reached Get" .. accessor)
    t.equal(asItem:GetPropertyByName(name):GetType(), code, class .. " " .. name .. " type code")
  end
end
t.equal(mesh:GetPropertyByName("PartitionType"):GetType(), 2.0, "the partition is an enumeration")
t.equal(mesh:GetPropertyByName("AgentHeight"), nil, "the agent height has no property")
t.equal(crowd:GetPropertyByName("AgentScene"):GetType(), 3.0, "the agent scene is a file path")

-- Build by name.
mesh:SetMesh(probe.GroundMesh())
mesh:InvokeVoidSlot("Build")
t.equal(swig_type(mesh:GetHandle()), "dtNavMesh *", "Build by name builds the mesh")
tiled:SetVisual(probe.GroundItem())
probe.TiledAsSceneItem(tiled):InvokeVoidSlot("Build")
t.equal(swig_type(tiled:GetHandle()), "dtNavMesh *", "and the tiled mesh")
probe.Clear()
