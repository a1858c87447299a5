-- The navigation module as scripts see it: its constants, constructors,
-- casts and dispatchers, with the binding's messages compared whole.
package.path = arg[0]:match("(.*/)") .. "../../../core/tests/?.lua;" .. package.path
local m = require "morvexscript"
local nav = require "ext_PathfindingScript"
local probe = require "pathfindingprobe"
local t = require "support"

t.equal(ext_PathfindingScript == nav, true, "the module table is also a global")

-- Constants: every one a float number, in the module table and, without the
-- class prefix, in the class's own table.
local constants = {
  { "TiledNavMesh", "Watershed", 0 }, { "TiledNavMesh", "Monotone", 1 }, { "TiledNavMesh", "Layers", 2 },
  { "NavMesh", "Watershed", 0 }, { "NavMesh", "Monotone", 1 }, { "NavMesh", "Layers", 2 },
  { "NavMesh", "DrawMode_InputMesh", 0 }, { "NavMesh", "DrawMode_NavMesh", 1 },
  { "NavMesh", "DrawMode_NavMeshDetail", 2 }, { "NavMesh", "DrawMode_None", 3 },
}
for _, c in ipairs(constants) do
  local class, name, value = c[1], c[2], c[3]
  local flat = nav[class .. "_" .. name]
  t.equal(math.type(flat), "float", class .. "_" .. name .. " is a float")
  t.equal(flat, value, class .. "_" .. name)
  t.equal(nav[class][name], value, class .. "." .. name)
end
t.equal(nav.NavMeshCrowd.Watershed, nil, "the crowd has no constants")
t.equal(nav.MAX_OFFMESH_CONNECTIONS, nil, "the connection limit is not for scripts")
t.equal(nav.TiledNavMesh.MAX_OFFMESH_CONNECTIONS, nil, "nor in the class table")

local factories = {
  TiledNavMesh = probe.Factory("TiledNavMesh"), NavMesh = probe.Factory("NavMesh"),
  NavMeshCrowd = probe.Factory("NavMeshCrowd"), NavMeshAgent = probe.Factory("NavMeshAgent"),
}
local tiled = nav.TiledNavMesh(factories.TiledNavMesh)
local mesh = nav.NavMesh(factories.NavMesh)
local crowd = nav.NavMeshCrowd(factories.NavMeshCrowd)
local agent = nav.NavMeshAgent(factories.NavMeshAgent)

-- Constructors make an item of their class; the static tables check the factory.
for class, item in pairs({ TiledNavMesh = tiled, NavMesh = mesh, NavMeshCrowd = crowd, NavMeshAgent = agent }) do
  t.equal(swig_type(item), "morvex::" .. class .. " *", "constructed " .. class)
  local q = "morvex::" .. class .. "::" .. class
  t.equal(t.failure(function() return nav[class]() end), "Error in " .. q .. " expected 1..1 args, got 0",
          class .. " without a factory")
  t.equal(t.failure(function() return nav[class](factories[class], 1) end),
          "Error in " .. q .. " expected 1..1 args, got 2", class .. " with two values")
  t.equal(t.failure(function() return nav[class](nil) end),
          "Error in " .. q .. " (arg 1), expected 'morvex::AbstractSceneItemFactory &' got 'nil'",
          class .. " with nil")
  t.equal(t.failure(function() return nav[class](item) end),
          "Error in new_" .. class .. " (arg 1), expected 'morvex::AbstractSceneItemFactory *' got 'morvex::"
          .. class .. " *'", class .. " with an item")
end

crowd:SetNavMesh(tiled)
t.equal(swig_type(crowd:GetNavMesh()), "morvex::TiledNavMesh *", "the crowd's mesh")
t.equal(crowd:GetNavMesh() == tiled, true, "is the mesh given")

local OVERLOADS = {
  SetCrowd = "Wrong arguments for overloaded function 'NavMeshAgent_SetCrowd'\n" ..
    "  Possible C/C++ prototypes are:\n" ..
    "    morvex::NavMeshAgent::SetCrowd(morvex::NavMeshCrowd *,bool)\n" ..
    "    morvex::NavMeshAgent::SetCrowd(morvex::NavMeshCrowd *)\n",
  RemoveAgents = "Wrong arguments for overloaded function 'NavMeshCrowd_RemoveAgents'\n" ..
    "  Possible C/C++ prototypes are:\n" ..
    "    morvex::NavMeshCrowd::RemoveAgents(bool,bool)\n" ..
    "    morvex::NavMeshCrowd::RemoveAgents()\n",
  AddOffMeshConnection = "Wrong arguments for overloaded function 'TiledNavMesh_AddOffMeshConnection'\n" ..
    "  Possible C/C++ prototypes are:\n" ..
    "    morvex::TiledNavMesh::AddOffMeshConnection(morvex::Vector3 const &,morvex::Vector3 const &,bool)\n" ..
    "    morvex::TiledNavMesh::AddOffMeshConnection(morvex::Vector3 const &,morvex::Vector3 const &)\n",
}
local a, b = probe.Vector(1, 0, 1), probe.Vector(4, 0, 1)
local item = probe.AsSceneItem(agent)

-- Each case: a call on one line, and the text after the location prefix.
local cases = {
  { "connection with a number as the flag", function() tiled:AddOffMeshConnection(a, b, 1) end,
    OVERLOADS.AddOffMeshConnection },
  { "connection with one point", function() tiled:AddOffMeshConnection(a) end, OVERLOADS.AddOffMeshConnection },
  { "connection from nil", function() tiled:AddOffMeshConnection(nil, b) end, OVERLOADS.AddOffMeshConnection },
  { "crowd with a number as the flag", function() agent:SetCrowd(crowd, 1) end, OVERLOADS.SetCrowd },
  { "crowd of the wrong class", function() agent:SetCrowd(tiled) end, OVERLOADS.SetCrowd },
  { "crowd without a value", function() agent:SetCrowd() end, OVERLOADS.SetCrowd },
  { "removing agents with one flag", function() crowd:RemoveAgents(true) end, OVERLOADS.RemoveAgents },
  { "removing agents with numbers", function() crowd:RemoveAgents(1, 0) end, OVERLOADS.RemoveAgents },
  { "connection with five values", function() tiled:AddOffMeshConnection(a, b, true, 1) end,
    OVERLOADS.AddOffMeshConnection },
  { "an agent is no scene item to the binding", function() crowd:AddEmbeddedItem(agent) end,
    "Error in NavMeshCrowd_AddEmbeddedItem (arg 2), expected 'morvex::SceneItem *' got 'morvex::NavMeshAgent *'" },
  { "a tiled mesh is no scene item to the binding", function() nav.CastSceneItemToTiledNavMesh(tiled) end,
    "Error in CastSceneItemToTiledNavMesh (arg 1), expected 'morvex::SceneItem *' got 'morvex::TiledNavMesh *'" },
  { "cast function count", function() nav.CastSceneItemToNavMesh() end,
    "Error in morvex::CastSceneItemToNavMesh expected 1..1 args, got 0" },
  { "const member's self", function() mesh.GetCellSize(5) end,
    "Error in morvex::NavMesh::GetCellSize (arg 1), expected 'morvex::NavMesh const *' got 'number'" },
  { "non-const getter's self", function() crowd.GetAgentCollisionQueryRangeFactor(nil) end,
    "Error in morvex::NavMeshCrowd::GetAgentCollisionQueryRangeFactor (arg 1), " ..
    "expected 'morvex::NavMeshCrowd *' got 'nil'" },
  { "the agent's non-const getter", function() agent.GetCollisionQueryRangeFactor(nil) end,
    "Error in morvex::NavMeshAgent::GetCollisionQueryRangeFactor (arg 1), " ..
    "expected 'morvex::NavMeshAgent *' got 'nil'" },
  { "the parameters' non-const getter", function() agent.GetParameters(nil) end,
    "Error in morvex::NavMeshAgent::GetParameters (arg 1), expected 'morvex::NavMeshAgent *' got 'nil'" },
  { "bool setter refuses numbers", function() tiled:SetShowNavMesh(1) end,
    "Error in morvex::TiledNavMesh::SetShowNavMesh (arg 2), expected 'bool' got 'number'" },
  { "enumeration setter names its enumeration", function() mesh:SetDrawMode({}) end,
    "Error in morvex::NavMesh::SetDrawMode (arg 2), expected 'morvex::NavMesh::DrawMode' got 'table'" },
  { "tiled partition names its own enumeration", function() tiled:SetPartitionType("x") end,
    "Error in morvex::TiledNavMesh::SetPartitionType (arg 2), " ..
    "expected 'morvex::TiledNavMesh::PartitionType' got 'string'" },
  { "vector setter refuses nil", function() crowd:SetTargetPoint(nil) end,
    "Error in morvex::NavMeshCrowd::SetTargetPoint (arg 2), expected 'morvex::Vector3 const &' got 'nil'" },
  { "string setter refuses tables", function() agent:SetScene({}) end,
    "Error in morvex::NavMeshAgent::SetScene (arg 2), expected 'std::tstring const &' got 'table'" },
  { "obstacle by reference refuses nil", function() tiled:AddObstacle(nil) end,
    "Error in morvex::TiledNavMesh::AddObstacle (arg 2), expected 'morvex::NavMeshObstacle &' got 'nil'" },
  { "render wants the renderer", function() mesh:RenderPickable(0, nil, false) end,
    "Error in morvex::NavMesh::RenderPickable (arg 3), expected 'morvex::IRenderer &' got 'nil'" },
  { "a failed build raises the library's message", function() mesh:Build() end,
    "NavMesh '': Mesh is not set" },
}
for _, case in ipairs(cases) do
  local name, f, text = case[1], case[2], case[3]
  t.equal(t.failure(f), t.where(f) .. text, name)
end

-- Any number reaches an enumeration setter: an unknown mode draws nothing,
-- an unknown partition is refused when the mesh is built.
for _, value in ipairs({ -1, 4, 2 ^ 31 - 1 }) do
  mesh:SetDrawMode(value)
  t.equal(mesh:GetDrawMode(), value, "draw mode " .. value .. " kept")
  tiled:SetPartitionType(value)
  t.equal(tiled:GetPartitionType(), value, "partition " .. value .. " kept")
end
mesh:SetDrawMode(nav.NavMesh.DrawMode_NavMesh)
tiled:SetPartitionType(nav.TiledNavMesh.Watershed)

-- Dispatchers reach their variants.
tiled:AddOffMeshConnection(a, b)
local point, other, flag = probe.Vector(1, 0, 1), probe.Vector(0, 0, 0), probe.NewFlag(false)
t.equal(tiled:GetOffMeshConnection(point, other, flag), true, "two points add a connection")
t.equal(probe.Describe(other), "4 0 1", "its end written back")
t.equal(probe.FlagValue(flag), true, "two points make it bidirectional")
tiled:RemoveOffMeshConnection(a)
tiled:AddOffMeshConnection(a, b, false)
t.equal(tiled:GetOffMeshConnection(point, other, flag), true, "three values add a connection")
t.equal(probe.FlagValue(flag), false, "one way")
local far, untouched = probe.Vector(9, 0, 9), probe.Vector(7, 7, 7)
t.equal(tiled:GetOffMeshConnection(far, untouched, flag), false, "no connection near")
t.equal(probe.Describe(untouched), "7 7 7", "the outputs stay")

agent:SetCrowd(crowd)
t.equal(agent:GetCrowd() == crowd, true, "one value joins the crowd")
t.equal(crowd:GetEmbeddedItemCount(), 1.0, "and the crowd lists it")
agent:SetCrowd(nil)
t.equal(agent:GetCrowd(), nil, "nil leaves it")
t.equal(crowd:GetEmbeddedItemCount(), 0.0, "and the crowd forgets it")
agent:SetCrowd(crowd, false)
t.equal(agent:GetCrowd() == crowd, true, "two values pass the flag")
t.equal(crowd:GetEmbeddedItemCount(), 0.0, "which only records the crowd")
agent:SetCrowd(nil, true)
crowd:AddAgent(agent)
crowd:RemoveAgents(true, false)
t.equal(crowd:GetEmbeddedItemCount(), 0.0, "two flags remove the agents")
t.equal(agent:GetCrowd() == crowd, true, "and the second one is passed on")
agent:SetCrowd(nil, false)
crowd:AddAgent(agent)
crowd:RemoveAgents()
t.equal(crowd:GetEmbeddedItemCount(), 0.0, "so does no flag")

-- Casts: of the right class the item itself, else nil; the agent, which the
-- binding knows by no base, answers only its own members until cast.
t.equal(item.GetInstanceName ~= nil, true, "as a scene item it has the core's members")
t.equal(agent.GetInstanceName, nil, "the agent itself has none")
t.equal(agent.GetRadius ~= nil, true, "only its own")
local cast = nav.CastSceneItemToNavMeshAgent(item)
t.equal(swig_type(cast), "morvex::NavMeshAgent *", "the cast gives an agent")
agent:SetRadius(0.25)
t.equal(cast:GetRadius(), 0.25, "the same agent")
t.equal(nav.CastSceneItemToNavMesh(item), nil, "an agent is no navigation mesh")
t.equal(nav.CastSceneItemToNavMeshCrowd(item), nil, "nor a crowd")
t.equal(nav.CastSceneItemToNavMeshAgent(nil), nil, "nil gives nil")
t.equal(nav.CastSceneItemToNavMesh(mesh) == mesh, true, "a navigation mesh is a scene item")
t.equal(nav.CastSceneItemToNavMeshCrowd(crowd) == crowd, true, "so is a crowd")
t.equal(mesh:GetInstanceName(), "", "and a mesh answers the core's members")
mesh:SetTransformPosition(probe.Vector(1, 2, 3))
t.equal(probe.Describe(mesh:GetTransformPosition()), "1 2 3", "the pickable item's too")
t.equal(crowd:GetInstanceName(), "", "so does a crowd")

-- The tiled mesh converts to its mesh part, which lies at another address.
t.equal(probe.IsMeshPartOf(tiled, tiled), true, "the mesh part of the same object")
t.equal(probe.IsMeshPartOf(nil, tiled), false, "nil stays null")
t.equal(tiled.GetInstanceName, nil, "no core scene-item members")

-- Vector getters are views of the item's own vector.
local target = crowd:GetTargetPoint()
crowd:SetTargetPoint(probe.Vector(1, 2, 3))
t.equal(probe.Describe(target), "1 2 3", "the view follows the target")
local helper = m.Vector3Helper()
helper:Init(4, 5, 6)
crowd:SetTargetPoint(helper:ToVector3())
t.equal(probe.Describe(target), "4 5 6", "a vector made with the core's helper")
local start = agent:GetStartPoint()
agent:SetStartPoint(probe.Vector(-1, 0.5, 2))
t.equal(probe.Describe(start), "-1 0.5 2", "and the agent's start")

probe.Clear()
