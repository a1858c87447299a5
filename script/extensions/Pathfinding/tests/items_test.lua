-- The navigation items driven from scripts: every accessor pair set and read
-- back, builds that fail and succeed, and agents that walk round a wall,
-- including one a script made and let go of.
package.path = arg[0]:match("(.*/)") .. "../../../core/tests/?.lua;" .. package.path
local m = require "morvexscript"
local nav = require "ext_PathfindingScript"
local probe = require "pathfindingprobe"
local t = require "support"

local function f32(x) return (string.unpack("f", string.pack("f", x))) end
local function make(class) return nav[class](probe.Factory(class)) end

local material = probe.NewMaterial()
local groundMesh = probe.GroundMesh()
local otherTiled = make("TiledNavMesh")

-- Each kind: values set, and what the getter then gives.
local KINDS = {
  float = { { 0.1, f32(0.1) }, { 2.5, 2.5 } },
  int = { { 2.7, 2 }, { -2.7, -2 }, { "4", 4 } },
  enum = { { 1.9, 1 }, { 2, 2 } },
  double = { { 0.1, 0.1 }, { 1e10, 1e10 } },
  bool = { { true, true }, { false, false } },
  string = { { "scenes/agent.msf", "scenes/agent.msf" }, { 5, "5" } },
  vec3 = { { probe.Vector(1, -2, 0.5), "1 -2 0.5" } },
}
local function pointer(object) return { { object, object }, { nil, nil } } end

local SETTINGS = {
  { "CellSize", "float" }, { "CellHeight", "float" }, { "AgentHeight", "float" }, { "AgentRadius", "float" },
  { "AgentMaxClimb", "float" }, { "AgentMaxSlope", "float" }, { "RegionMinSize", "float" },
  { "RegionMergeSize", "float" }, { "PartitionType", "enum" }, { "MaxEdgeLength", "float" },
  { "MaxEdgeError", "float" }, { "VerticesPerPolygon", "int" }, { "SampleDistance", "float" },
  { "SampleError", "float" },
}
local function with(list, more)
  local all = {}
  for _, e in ipairs(list) do all[#all + 1] = e end
  for _, e in ipairs(more) do all[#all + 1] = e end
  return all
end

local ACCESSORS = {
  TiledNavMesh = with(SETTINGS, { { "ShowNavMesh", "bool" } }),
  NavMesh = with(SETTINGS, { { "DrawMode", "enum" }, { "Mesh", pointer(groundMesh) } }),
  NavMeshCrowd = {
    { "NavMesh", pointer(otherTiled) }, { "MaxAgents", "int" }, { "AgentScene", "string" },
    { "AgentSceneRoot", "string" }, { "AgentMaterial", pointer(material) }, { "TargetPoint", "vec3" },
    { "AgentMaxAcceleration", "float" }, { "AgentMaxSpeed", "float" },
    { "AgentPathOptimisationRangeFactor", "float" }, { "AgentCollisionQueryRangeFactor", "float" },
    { "AgentRadius", "float" }, { "SeparationWeight", "float" }, { "AvoidanceQuality", "float" },
    { "AnticipateTurns", "bool" }, { "OptimiseVision", "bool" }, { "OptimiseTopology", "bool" },
    { "AvoidObstacles", "bool" }, { "Separation", "bool" },
  },
  NavMeshAgent = {
    { "Scene", "string" }, { "SceneRoot", "string" }, { "MaxAcceleration", "float" }, { "Radius", "float" },
    { "MaxSpeed", "float" }, { "PathOptimisationRangeFactor", "float" }, { "CollisionQueryRangeFactor", "float" },
    { "SeparationWeight", "float" }, { "AvoidanceQuality", "float" }, { "Material", pointer(material) },
    { "AnticipateTurns", "bool" }, { "OptimiseVision", "bool" }, { "OptimiseTopology", "bool" },
    { "AvoidObstacles", "bool" }, { "Separation", "bool" }, { "StartPoint", "vec3" }, { "EndPoint", "vec3" },
    { "RenderTime", "double" },
  },
}
for class, rows in pairs(ACCESSORS) do
  local item = make(class)
  for _, row in ipairs(rows) do
    local name, kind = row[1], row[2]
    local values = type(kind) == "table" and kind or KINDS[kind]
    for _, v in ipairs(values) do
      item["Set" .. name](item, v[1])
      local got = item["Get" .. name](item)
      if kind == "vec3" then got = probe.Describe(got) end
      if type(kind) == "table" then got = got ~= nil and swig_equals(got, v[2]) or got == nil and v[2] == nil end
      t.equal(got, type(kind) == "table" and true or v[2], class .. ":" .. name .. " " .. tostring(v[1]))
    end
  end
end

-- Builds: a bad setting names the item and the setting, and leaves no mesh;
-- a good build after it gives one.
local ground = probe.GroundItem()
local tiled = make("TiledNavMesh")
tiled:SetVisual(ground)
local single = make("NavMesh")
single:SetMesh(groundMesh)
local BAD = {
  { "SetCellSize", 0, "CellSize must be greater than 0, got 0" },
  { "SetCellHeight", -1, "CellHeight must be greater than 0, got -1" },
  { "SetAgentHeight", 0, "AgentHeight must be greater than 0, got 0" },
  { "SetVerticesPerPolygon", 7, "VerticesPerPolygon must be between 3 and 6, got 7" },
}
for _, case in ipairs(BAD) do
  local setter, value, text = case[1], case[2], case[3]
  for name, item in pairs({ TiledNavMesh = tiled, NavMesh = single }) do
    local good = item["G" .. setter:sub(2)](item)
    item[setter](item, value)
    local f = function() item:Build() end
    t.equal(t.failure(f), t.where(f) .. name .. " '': " .. text, name .. " " .. setter)
    t.equal(item:GetHandle(), nil, name .. " unbuilt after " .. setter)
    item[setter](item, good)
  end
end
single:Build()
t.equal(swig_type(single:GetHandle()), "dtNavMesh *", "a built mesh's handle")
tiled:SetCellSize(0.25)
tiled:Build()
t.equal(swig_type(tiled:GetHandle()), "dtNavMesh *", "a built tiled mesh's handle")
t.equal(swig_type(tiled:GetChunkyTriMesh()), "rcChunkyTriMesh *", "its triangle index")
t.equal(swig_type(tiled:GetMesh()), "morvex::Mesh *", "its polygon mesh")
t.equal(swig_equals(tiled:GetMesh(), groundMesh), false, "made of the tiles, not the visual's")
t.equal(tiled:GetCurrentVersion(), 1.0, "record version")

-- Agents sent behind the wall walk round it. One is made by the script and
-- added, then let go of: the crowd's reference keeps it.
local crowd = make("NavMeshCrowd")
crowd:SetNavMesh(tiled)
crowd:SetAgentMaterial(material)
local made = {}
for i, z in ipairs({ -1.5, 0, 1.5 }) do
  made[i] = crowd:CreateAgent(probe.Vector(-5, 0, z))
  t.equal(swig_type(made[i]), "morvex::NavMeshAgent *", "agent " .. i)
  t.equal(swig_equals(made[i]:GetMaterial(), material), true, "agent " .. i .. " wears the crowd's material")
end
t.equal(crowd:CreateAgent(probe.Vector(60, 0, 60)), nil, "no agent far off the mesh")
local own = make("NavMeshAgent")
own:SetRadius(0.4)
probe.Place(own, probe.Vector(-5, 0, 3))
crowd:AddAgent(own)
t.equal(probe.References(own), 2.0, "held by the script and the crowd")
own = nil
t.collect()
t.equal(crowd:GetEmbeddedItemCount(), 4.0, "the script's agent stays listed")
local kept = nav.CastSceneItemToNavMeshAgent(crowd:GetEmbeddedItemAtIndex(3))
t.equal(kept:GetRadius(), f32(0.4), "and alive")
t.equal(probe.References(kept), 1.0, "held by the crowd alone")
t.equal(kept:GetCrowd() == crowd, true, "naming its crowd")
t.equal(swig_type(kept:GetParameters()), "dtCrowdAgentParams *", "its steering record")

crowd:SetTargetPoint(probe.Vector(5, 0, 0))
local renderer = probe.Renderer()
local function arrived()
  for i = 0, crowd:GetEmbeddedItemCount() - 1 do
    local agent = nav.CastSceneItemToNavMeshAgent(crowd:GetEmbeddedItemAtIndex(i))
    local x, _, z = probe.Position(agent):match("(%S+) (%S+) (%S+)")
    x, z = tonumber(x), tonumber(z)
    t.equal(not (x > -1.2 and x < 1.2 and z > -6.2 and z < 6.2), true, "agent " .. i .. " never inside the wall")
    if (x - 5) ^ 2 + z ^ 2 > 1.5 ^ 2 then return false end
  end
  return true
end
local time, reached = 1000, false
while time < 1000 + 40000 and not reached do
  crowd:Render(time, renderer)
  time = time + 50
  reached = arrived()
end
t.equal(reached, true, "every agent behind the wall within 40 simulated seconds")

-- Resetting and rebuilding the mesh under the walking crowd: it steers on.
tiled:Reset()
t.equal(tiled:GetHandle(), nil, "reset drops the mesh")
crowd:Render(time, renderer)
tiled:Build()
crowd:SetTargetPoint(probe.Vector(-5, 0, 0))
for _ = 1, 20 do
  crowd:Render(time, renderer)
  time = time + 50
end
t.equal(crowd:GetEmbeddedItemCount(), 4.0, "the agents stay through the rebuild")

-- A crowd let go of first leaves its agents naming no crowd.
local lone = make("NavMeshAgent")
local passing = make("NavMeshCrowd")
passing:AddAgent(lone)
passing = nil
t.collect()
t.equal(lone:GetCrowd(), nil, "the collected crowd let go of its agent")
t.equal(probe.References(lone), 1.0, "which the script alone holds")

crowd:RemoveAgent(kept, true, true)
kept = nil
t.equal(crowd:GetEmbeddedItemCount(), 3.0, "removed and released")
crowd:RemoveAgents()
t.equal(crowd:GetEmbeddedItemCount(), 0.0, "all removed")
probe.Clear()
