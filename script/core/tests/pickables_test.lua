-- Pickable, mesh-carrying and prefabricated items: the base members reached
-- through every derived item, views of the transform, materials, meshes, the
-- overloads and their messages, and who keeps a script's item alive.
local m = require "morvexscript"
local t = require "support"
local v = require "vectors"
local v3, text = v.v3, v.text

-- A method of a class, as its instances find it.
local function method(class, name)
  return getmetatable(m[class])[".instance"][".fn"][name]
end
local meshOf = method("AbstractMeshSceneItem", "GetMesh")

local box = m.BoxSceneItem(v.factory(m.SceneItemType_BoxSceneItem))
local plane = m.PlaneSceneItem(v.factory(m.SceneItemType_Plane))
local sphere = m.SphereSceneItem(v.factory(m.SceneItemType_Sphere))
local circle = m.Circle(v.factory(m.SceneItemType_Circle))
local instance = m.MeshInstance(v.factory(m.SceneItemType_MeshInstance))
local batch = m.MeshBatch(v.factory(m.SceneItemType_MeshBatch) or v.factory(m.SceneItemType_Group))
local material = m.Material(v.factory(m.SceneItemType_Material))
local group = m.Group(v.factory(m.SceneItemType_Group))

-- The pickable members answer on every pickable item, through its bases.
for name, item in pairs({ box = box, plane = plane, sphere = sphere, circle = circle, instance = instance }) do
  item:SetIsVisible(false)
  t.equal(item:GetIsVisible(), false, name .. " hidden")
  item:SetIsVisible(true)
  t.equal(item:GetIsVisible(), true, name .. " shown")
  t.equal(item:GetIsPickableSceneItem(), true, name .. " is pickable")
end
t.equal(batch.GetIsVisible, nil, "a mesh batch is a scene item, not a pickable one")

-- The transform: GetTransform is a view, so its setters change the item.
local transform = box:GetTransform()
transform:Position(1, 2, 3)
t.equal(text(box:GetTransformPosition()), "1 2 3", "the view's setter moved the box")
box:SetTransformPosition(v3(4, 5, 6))
t.equal(text(transform:Position()), "4 5 6", "the view shows the later move")
box:SetTransformScale(v3(2, 2, 2))
t.equal(text(box:GetTransformScale()), "2 2 2", "scale")
local copy = m.Transform(transform)
copy:Position(7, 8, 9)
t.equal(text(box:GetTransformPosition()), "4 5 6", "a copy of the view is independent")
box:SetTransform(copy)
t.equal(text(box:GetTransformPosition()), "7 8 9", "set from a transform")
t.equal(swig_type(box:GetWorldMatrix()), "glm::mat4 *|morvex::Matrix4 *", "the world matrix is a class-less view")
t.equal(m.Plane_DistanceFromPoint(v3(1, 0, 0), 0, m.Transform_FromMatrix4(box:GetWorldMatrix()):Position()), 7.0,
  "the world matrix follows the transform")

-- Materials: handed over by pointer; nil clears.
t.equal(box:GetMaterial(), nil, "no material yet")
box:SetMaterial(material)
t.equal(swig_equals(box:GetMaterial(), material), true, "the material set")
t.equal(swig_type(box:GetMaterial()), "morvex::Material *", "a Material")
box:SetMaterial(nil)
t.equal(box:GetMaterial(), nil, "cleared")
sphere:SetMaterial(m.Material(v.factory(m.SceneItemType_Material)))
t.collect()
t.equal(sphere:GetMaterial():GetIsTransparent(), false, "a script's material handed to an item outlives its wrapper")

-- Meshes: a prefabricated item builds its own; the mesh-item interface sees
-- the same one through the moved up-cast.
local mesh = box:GetMesh()
t.equal(swig_type(mesh), "morvex::Mesh *", "the box's mesh")
t.equal(mesh:GetVertexIterator():Count() > 0, true, "built")
t.equal(swig_equals(meshOf(box), mesh), true, "the interface's view of the same mesh")
t.equal(swig_equals(meshOf(circle), circle:GetMesh()), true, "and of a circle's")
mesh = nil
t.collect()
t.equal(box:GetMesh():GetVertexIterator():Count() > 0, true, "collecting the wrapper leaves the mesh")
instance:SetMesh(box:GetMesh())
t.equal(swig_equals(instance:GetMesh(), box:GetMesh()), true, "an instance shows another item's mesh")
instance:SetMesh(nil)
t.equal(instance:GetMesh(), nil, "and none")

-- The primitives' own members.
box:Init(1, 2, 4)
t.equal(text(box:GetMin()) .. " / " .. text(box:GetMax()), "-0.5 -1 -2 / 0.5 1 2", "three extents")
box:Init(v3(1, 1, 1), 2)
t.equal(text(box:GetMin()) .. " / " .. text(box:GetMax()), "0 0 0 / 2 2 2", "a centre and an edge")
box:Init(v3(-1, -2, -3), v3(3, 2, 1))
t.equal(text(box:GetMin()) .. " / " .. text(box:GetMax()), "-1 -2 -3 / 3 2 1", "two corners")
local minimum = box:GetMin()
box:SetMin(v3(-9, -9, -9))
t.equal(text(minimum), "-9 -9 -9", "GetMin is a view")
sphere:SetCenter(v3(1, 1, 1))
sphere:SetRadius(0.5)
t.equal(sphere:PointTest(v3(1, 1, 1.25)), true, "inside the sphere")
t.equal(sphere:PointTest(v3(2, 2, 2)), false, "outside")
circle:Init(v3(0, 1, 0), 2.5, 12)
t.equal(text(circle:GetCentre()) .. " " .. circle:GetRadius() .. " " .. circle:GetSegments(), "0 1 0 2.5 12.0",
  "a circle's centre, radius and segments")
plane:SetWidthSegments(3.9)
t.equal(plane:GetWidthSegments(), 3.0, "an int truncated toward zero")
batch:SetSize(4)
batch:SetMesh(box:GetMesh())
t.equal(batch:GetSize(), 4.0, "batch size")
t.equal(swig_equals(batch:GetMesh(), box:GetMesh()), true, "the batch's mesh")
batch:GetTransform():Scale(3, 3, 3)
t.equal(text(batch:GetTransform():Scale()), "3 3 3", "the batch's transform, set through its view")

-- Signals are the item's own members.
t.equal(swig_equals(box.onPicked_, box.onPicked_), true, "the same signal each time")
t.equal(swig_type(box.onTransformChanged_),
  "morvex::TypedSceneItemSignal< morvex::SceneItem & > *|morvex::SceneItemSignalForSceneItem *", "class-less signal")
plane.onPicked_ = box.onPicked_
plane.onTransformChanged_ = box.onTransformChanged_

-- Messages.
local GETMESH = "Wrong arguments for overloaded function 'PrefabricatedMesh_GetMesh'\n" ..
  "  Possible C/C++ prototypes are:\n" ..
  "    morvex::PrefabricatedMesh::GetMesh() const\n" ..
  "    morvex::PrefabricatedMesh::GetMesh()\n"
local INIT = "Wrong arguments for overloaded function 'BoxSceneItem_Init'\n" ..
  "  Possible C/C++ prototypes are:\n" ..
  "    morvex::BoxSceneItem::Init(float,float,float)\n" ..
  "    morvex::BoxSceneItem::Init(morvex::Vector3 const &,morvex::Vector3 const &)\n" ..
  "    morvex::BoxSceneItem::Init(morvex::Vector3 const &,float)\n"
local WORLD = "Wrong arguments for overloaded function 'PickableSceneItem_GetWorldMatrix'\n" ..
  "  Possible C/C++ prototypes are:\n" ..
  "    morvex::PickableSceneItem::GetWorldMatrix()\n" ..
  "    morvex::PickableSceneItem::GetWorldMatrix() const\n"
local cases = {
  { "count", function() box:GetIsVisible(1) end,
    "Error in morvex::PickableSceneItem::GetIsVisible expected 1..1 args, got 2" },
  { "nil self of a const member", function() box.GetIsVisible(nil) end,
    "Error in morvex::PickableSceneItem::GetIsVisible (arg 1), expected 'morvex::PickableSceneItem const *' got 'nil'" },
  { "nil self of a setter", function() box.SetIsVisible(nil, true) end,
    "Error in morvex::PickableSceneItem::SetIsVisible (arg 1), expected 'morvex::PickableSceneItem *' got 'nil'" },
  { "a number for a bool", function() box:SetIsVisible(1) end,
    "Error in morvex::PickableSceneItem::SetIsVisible (arg 2), expected 'bool' got 'number'" },
  { "a mesh instance is no mesh item here", function() meshOf(instance) end,
    "Error in AbstractMeshSceneItem_GetMesh (arg 1), expected 'morvex::AbstractMeshSceneItem *' got 'morvex::MeshInstance *'" },
  { "a mesh batch is not pickable", function() box.GetIsVisible(batch) end,
    "Error in PickableSceneItem_GetIsVisible (arg 1), expected 'morvex::PickableSceneItem *' got 'morvex::MeshBatch *'" },
  { "an item that is not a material", function() box:SetMaterial(group) end,
    "Error in PrefabricatedMesh_SetMaterial (arg 2), expected 'morvex::Material *' got 'morvex::Group *'" },
  { "a number for a vector", function() box:SetTransformPosition(5) end,
    "Error in morvex::PickableSceneItem::SetTransformPosition (arg 2), expected 'morvex::Vector3 const &' got 'number'" },
  { "a derived class's own wrapper", function() box.Serialize(group, nil) end,
    "Error in morvex::BoxSceneItem::Serialize (arg 2), expected 'morvex::Archive &' got 'nil'" },
  { "GetMesh lists the const form first", function() box:GetMesh(1) end, GETMESH },
  { "Init with two numbers", function() box:Init(1, 2) end, INIT },
  { "Init with nil for a vector", function() box:Init(nil, nil) end, INIT },
  { "world matrix with an argument", function() box:GetWorldMatrix(1) end, WORLD },
}
for _, case in ipairs(cases) do
  t.equal(t.failure(case[2]), t.where(case[2]) .. case[3], case[1])
end
-- Raised inside an attribute accessor: no location prefix.
t.equal(t.failure(function() box.onPicked_ = nil end),
  "Error in morvex::PickableSceneItem::onPicked_ (arg 2), expected 'morvex::VoidSignalForSceneItem *' got 'nil'",
  "signal setter given nil")

-- A script's item handed to a branch outlives its wrapper; the branch keeps it.
local kept = m.SphereSceneItem(v.factory(m.SceneItemType_Sphere))
kept:SetInstanceName("kept")
group:InsertChildAtIndex(kept)
kept = nil
t.collect()
t.equal(group:GetChildAtIndex(0):GetInstanceName(), "kept", "held by the branch")
t.equal(m.CastSceneItemToSphereSceneItem(group:GetChildAtIndex(0)):GetRadius() > 0, true, "cast back")
print("pickables: all cases pass")
