-- The no-match message of every dispatcher of the pickable, mesh, maths,
-- render-state and octree classes, compared whole: the wrapper name and the
-- prototypes in the order of the message, which is not the order tried.
local m = require "morvexscript"
local t = require "support"
local v = require "vectors"

local function message(wrapper, prototypes)
  return "Wrong arguments for overloaded function '" .. wrapper .. "'\n  Possible C/C++ prototypes are:\n    " ..
    table.concat(prototypes, "\n    ") .. "\n"
end

local V3 = "morvex::Vector3 const &"
local box = m.BoxSceneItem(v.factory(m.SceneItemType_BoxSceneItem))
local vertex = m.Vertex()

local function vertexCase(name, value)
  return { "Vertex_" .. name, { "morvex::Vertex::" .. name .. "(" .. value .. ")", "morvex::Vertex::" .. name .. "()",
    "morvex::Vertex::" .. name .. "() const" }, function() vertex[name](vertex, {}) end }
end

-- wrapper name, prototypes, a call that no candidate takes
local members = {
  { "PickableSceneItem_GetWorldMatrixInverse", { "morvex::PickableSceneItem::GetWorldMatrixInverse()",
    "morvex::PickableSceneItem::GetWorldMatrixInverse() const" }, function() box:GetWorldMatrixInverse(1) end },
  { "BoundedObject_SetBoundingSphere", { "morvex::BoundedObject::SetBoundingSphere(morvex::BoundingSphere const &)",
    "morvex::BoundedObject::SetBoundingSphere(" .. V3 .. ",float)" },
    function() m.BoundedObject():SetBoundingSphere(m.Sphere()) end },
  { "Box_Init", { "morvex::Box::Init(" .. V3 .. "," .. V3 .. ")", "morvex::Box::Init(float,float,float)",
    "morvex::Box::Init(" .. V3 .. ",float)" }, function() m.Box():Init(1, 2) end },
  { "Sphere_Center", { "morvex::Sphere::Center(" .. V3 .. ")", "morvex::Sphere::Center() const" },
    function() m.Sphere():Center(1) end },
  { "Transform_Orientation", { "morvex::Transform::Orientation(morvex::Quaternion const &)",
    "morvex::Transform::Orientation(float,float,float,float)", "morvex::Transform::Orientation() const" },
    function() m.Transform():Orientation(1, 2, 3) end },
  { "Transform_Scale", { "morvex::Transform::Scale(" .. V3 .. ")", "morvex::Transform::Scale(float,float,float)",
    "morvex::Transform::Scale() const" }, function() m.Transform():Scale(v.v3(1, 1, 1), 1) end },
  vertexCase("Position", V3), vertexCase("Normal", V3), vertexCase("Colour", V3), vertexCase("UVW", V3),
  vertexCase("UVW2", V3), vertexCase("UVW3", V3), vertexCase("Type", "morvex::VertexType const"),
}
for _, case in ipairs(members) do
  t.equal(t.failure(case[3]), t.where(case[3]) .. message(case[1], case[2]), case[1])
end

-- Constructors: raised through the class table's proxy, without a prefix.
local constructors = {
  { "Transform", { "()", "(" .. V3 .. ",morvex::Quaternion const &," .. V3 .. ")",
    "(morvex::Quaternion const &," .. V3 .. ")", "(morvex::Transform const &)" }, { 1 } },
  { "BoundingBox", { "()", "(" .. V3 .. "," .. V3 .. ")", "(" .. V3 .. ",float)", "(morvex::BoundingBox const &)",
    "(morvex::Box const &)" }, { m.Sphere() } },
  { "Sphere", { "()", "(morvex::Sphere const &)", "(" .. V3 .. ",float)" }, { m.Box() } },
  { "BoundingSphere", { "()", "(morvex::BoundingSphere const &)", "(" .. V3 .. ",float)", "(morvex::Sphere const &)" },
    { 1, 2 } },
  { "BoundedObject", { "()", "(morvex::BoundedObject const &)" }, { m.Box() } },
  { "Face", { "()", "(unsigned int,unsigned int,unsigned int)", "(morvex::Face const &)" }, { 1, 2 } },
  { "FaceIterator", { "(morvex::VertexBuffer &)", "(morvex::FaceIterator const &)" }, {} },
  { "Vertex", { "()", "(morvex::Vertex const &)",
    "(morvex::VertexType const," .. V3 .. "," .. V3 .. "," .. V3 .. "," .. V3 .. ")" }, { m.Face() } },
  { "VertexIterator", { "(morvex::VertexBuffer &)", "(morvex::VertexIterator const &)" }, { 1 } },
  { "Plane", { "()", "(morvex::Plane const &)", "(" .. V3 .. ",float)", "(" .. V3 .. "," .. V3 .. "," .. V3 .. ")" },
    { 1, 2 } },
  { "Frustum", { "()", "(morvex::Frustum const &)" }, { m.Plane() } },
  { "Octree", { "()", "(" .. V3 .. ",float,int,morvex::Octree *)", "(" .. V3 .. ",float,int)" }, { 1 } },
}
for _, case in ipairs(constructors) do
  local class, prototypes = case[1], {}
  for i, p in ipairs(case[2]) do prototypes[i] = "morvex::" .. class .. "::" .. class .. p end
  local f = function() return m[class](table.unpack(case[3])) end
  t.equal(t.failure(f), message("new_" .. class, prototypes), "new_" .. class)
end
print("dispatch messages: all cases pass")
