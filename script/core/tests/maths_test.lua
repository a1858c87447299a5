-- Vectors, transforms and bounding volumes: views against owned copies,
-- values read back, the dispatch of each overloaded name against what the
-- core received, and the frustum's array members.
local m = require "morvexscript"
local t = require "support"
local v = require "vectors"
local v3, text = v.v3, v.text

-- Vector3Helper and Vector4Helper: floats in, widened floats out.
local h = m.Vector3Helper()
h:Init(0.1, "2", 3)
t.equal(h:GetX(), 0.10000000149011612, "rounded to single precision")
t.equal(h:GetY(), 2.0, "a numeric string is a number")
local first, second = h:ToVector3(), h:ToVector3()
t.equal(rawequal(first, second), false, "two views")
h:Init(4, 5, 6)
t.equal(text(first) .. " / " .. text(second), "4 5 6 / 4 5 6", "both show the later Init")
local h4 = m.Vector4Helper()
h4:Init(1, 2, 3, 4)
t.equal(h4:GetX() + h4:GetY() + h4:GetZ() + h4:GetW(), 10.0, "four components")
t.equal(swig_type(h4:ToVector4()), "glm::vec4 *|morvex::Vector4 *", "a class-less vec4")

-- A view keeps its helper alive: the helper itself is gone from Lua.
local view = (function()
  local owner = m.Vector3Helper()
  owner:Init(7, 8, 9)
  return owner:ToVector3()
end)()
t.collect()
t.equal(text(view), "7 8 9", "a view outlives the only reference to its owner")

-- Box: views against copies; the out-parameter of LineTest.
local box = m.Box(v3(0, 0, 0), v3(2, 2, 2))
local minView, minCopy = box:GetMin(), box.m_vMin
box:SetMin(v3(-1, -1, -1))
t.equal(text(minView) .. " / " .. text(minCopy), "-1 -1 -1 / 0 0 0", "GetMin is a view, m_vMin a copy")
t.equal(rawequal(box.m_vMin, box.m_vMin), false, "each read is a new copy")
box.m_vMax = v3(3, 3, 3)
t.equal(text(box:GetMax()), "3 3 3", "the field's setter copies the vector in")
local hit = m.Vector3Helper()
t.equal(box:LineTest(v3(-5, 0, 0), v3(5, 0, 0), hit:ToVector3()), 1.0, "the hit form returns the core's int")
t.equal(hit:GetX(), -1.0, "and wrote the entry point into the helper")
t.equal(box:LineTest(v3(-5, 0, 0), v3(5, 0, 0)), true, "the form without a hit point")

-- Constructors and dispatchers reach the form their arguments select.
local forms = {
  { "no argument", function() return m.Box() end, "0 0 0" },
  { "a box", function() return m.Box(box) end, "-1 -1 -1" },
  { "two vectors", function() return m.Box(v3(1, 2, 3), v3(4, 5, 6)) end, "1 2 3" },
  { "a vector and a number", function() return m.Box(v3(1, 1, 1), 4) end, "-1 -1 -1" },
  { "three numbers", function() return m.Box(2, 4, 6) end, "-1 -2 -3" },
  { "a bounding box from a box", function() return m.BoundingBox(box) end, "-1 -1 -1" },
}
for _, f in ipairs(forms) do
  t.equal(text(f[2]():GetMin()), f[3], f[1])
end
box:Init(2, 2, 2)
t.equal(text(box:GetMin()), "-1 -1 -1", "Init from three numbers")
box:Init(v3(5, 5, 5), 2)
t.equal(text(box:GetMin()), "4 4 4", "Init from a vector and a number")
box:Init(v3(0, 0, 0), v3(1, 1, 1))
t.equal(text(box:GetMax()), "1 1 1", "Init from two vectors")

-- Sums are new owned objects; a bounding box stands for a box.
local bounding = m.BoundingBox(v3(-2, 0, 0), v3(0, 1, 1))
local sum = m.Box_Sum(box, bounding)
t.equal(text(sum:GetMin()) .. " / " .. text(sum:GetMax()), "-2 0 0 / 1 1 1", "the sum")
sum:SetMin(v3(-50, -50, -50))
t.equal(text(box:GetMin()) .. " / " .. text(bounding:GetMin()), "0 0 0 / -2 0 0", "the arguments stay")
t.equal(m.Box.Sum ~= nil and m.BoundingBox.Sum ~= nil, true, "Sum in the class tables, also the derived one")
t.equal(bounding:PointTest(v3(-1, 0.5, 0.5)), true, "a bounding box answers Box members through its moved base")
t.equal(text(bounding.m_vMin) .. " / " .. text(bounding.m_vMax), "-2 0 0 / 0 1 1",
        "a bounding box reads Box attributes through its moved base")
t.equal(box:Intersects(bounding), true, "a bounding box passed as a box")

-- A box by value lives inside its own userdata: a view of it keeps it
-- alive, its collection by hand is refused afterwards, and it passes as a
-- box like any other.
local minView = m.Box_Sum(box, bounding):GetMin()
t.collect()
t.equal(text(minView), "-2 0 0", "the view keeps the copied sum alive")
local copied = m.Box_Sum(box, box)
t.equal(swig_type(copied) .. " " .. tostring(copied:Intersects(bounding)), "morvex::Box * true", "a box of its own")
t.equal(text(m.Box_Sum(copied, bounding).m_vMin), "-2 0 0", "passed back as a box")
getmetatable(copied).__gc(copied)
t.equal(t.failure(function() copied:GetMin() end):find("was already collected or released", 1, true) ~= nil, true,
        "refused once collected")

-- Sphere and BoundingSphere.
local sphere = m.BoundingSphere(v3(1, 2, 3), 2)
t.equal(sphere:Radius(), 2.0, "radius through the up-cast")
local centre = sphere:Center()
sphere:Center(v3(0, 0, 0))
sphere:Radius(1)
t.equal(text(centre) .. " " .. sphere:Radius(), "0 0 0 1.0", "the centre view follows the setter")
local joined = m.Sphere_Sum(sphere, m.Sphere(v3(3, 0, 0), 1))
t.equal(swig_type(joined), "morvex::Sphere *", "an owned Sphere")
t.equal(joined:PointTest(v3(2, 0, 0)) and joined:Intersects(sphere), true, "the sum encloses both")

-- Transform: the overloaded parts, the static conversions.
local transform = m.Transform()
transform:Position(1, 2, 3)
t.equal(text(transform:Position()), "1 2 3", "three numbers in argument order")
transform:Scale(v3(2, 3, 4))
t.equal(text(transform:Scale()), "2 3 4", "from a vector")
local orientation = transform:Orientation()
t.equal(swig_type(orientation), "glm::quat *|morvex::Quaternion *", "a quaternion view")
transform:Orientation(1, 0, 0, 0)
local matrix = m.Transform_ToMatrix4(transform)
t.equal(swig_type(matrix), "glm::mat4 *|morvex::Matrix4 *", "an owned matrix")
local back = m.Transform_FromMatrix4(matrix)
t.equal(text(back:Position()) .. " / " .. text(back:Scale()), "1 2 3 / 2 3 4", "a new Transform from it")
local into = m.Transform_ToMatrix4(m.Transform())
t.equal(select("#", m.Transform.ToMatrix4(transform, into)), 0, "the two-argument form returns nothing")
t.equal(text(m.Transform_FromMatrix4(into):Position()), "1 2 3", "and wrote the matrix")
local other = m.Transform(v3(9, 9, 9), orientation, v3(1, 1, 1))
t.equal(text(other:Position()), "9 9 9", "made from position, orientation and scale")
t.equal(text(m.Transform(orientation, v3(5, 6, 7)):Position()), "5 6 7", "from orientation and position")
back:Position(0, 0, 0)
t.equal(text(m.Transform_FromMatrix4(matrix):Position()), "1 2 3", "the matrix copy stays independent")

-- BoundedObject: the pair, the operator that grows the left operand.
local bounded = m.BoundedObject()
bounded:SetBoundingBox(v3(0, 0, 0), v3(1, 1, 1))
bounded:SetBoundingSphere(v3(0.5, 0.5, 0.5), 1)
local ownBox = bounded:GetBoundingBox()
t.equal(swig_type(ownBox), "morvex::BoundingBox *", "the object's own box")
t.equal(text(ownBox:GetMin()), "0 0 0", "GetMin through a view of a view")
local far = m.BoundedObject()
far:SetBoundingBox(v3(4, 4, 4), v3(5, 5, 5))
far:SetBoundingSphere(v3(4.5, 4.5, 4.5), 1)
local result = bounded + far
t.equal(swig_equals(result, bounded), true, "the sum is the left operand")
t.equal(text(ownBox:GetMax()), "5 5 5", "grown in place")
t.equal(swig_equals(bounded:__add(far), bounded), true, "the method is the metamethod")
bounded:SetBoundingBox(m.BoundingBox(v3(-1, -1, -1), v3(0, 0, 0)))
t.equal(text(ownBox:GetMin()), "-1 -1 -1", "set from a bounding box")
bounded:SetBoundingBox(2, 2, 2)
t.equal(text(ownBox:GetMax()), "1 1 1", "set from three numbers")
bounded:SetBoundingSphere(m.BoundingSphere(v3(7, 7, 7), 3))
t.equal(bounded:GetBoundingSphere():Radius(), 3.0, "set from a bounding sphere")
local chained = (function()
  local owner = m.BoundedObject()
  owner:SetBoundingBox(v3(1, 2, 3), v3(4, 5, 6))
  return owner:GetBoundingBox():GetMin()
end)()
t.collect()
t.equal(text(chained), "1 2 3", "a chain of views keeps the first owner alive")

-- Plane.
local plane = m.Plane(v3(0, 1, 0), 2)
t.equal(plane:GetDistance() .. " " .. plane.d_, "2.0 2.0", "distance and its field")
plane.d_ = 1
t.equal(m.Plane_DistanceFromPoint(plane, v3(0, 5, 0)), 4.0, "the member form on a plane")
t.equal(m.Plane.DistanceFromPoint(v3(0, 1, 0), 1, v3(0, 5, 0)), 4.0, "the static form")
local normal = plane.normal_
plane:SetNormal(v3(1, 0, 0))
t.equal(text(normal) .. " / " .. text(plane:GetNormal()), "0 1 0 / 1 0 0", "normal_ is a copy, GetNormal a view")
plane.normal_ = v3(0, 0, 1)
t.equal(text(plane:GetNormal()), "0 0 1", "the field's setter")
t.equal(plane:SphereTest(m.Sphere(v3(0, 0, 5), 1)), m.Plane_In, "in front")
t.equal(plane:SphereTest(m.Sphere(v3(0, 0, -5), 1)), m.Plane.Out, "behind")
t.equal(plane:BoxTest(m.Box(v3(0, 0, 1), 4)), m.Plane_Intersects, "across")
t.equal(m.Plane_In .. m.Plane_Out .. m.Plane_Intersects, "0.01.02.0", "the side constants")
t.equal(m.Plane(v3(0, 0, 0), v3(1, 0, 0), v3(0, 1, 0)):PointTest(v3(0, 0, 1)), true, "a plane through three points")

-- Frustum: planes by index, the array members copied from another frustum.
local frustum, copy = m.Frustum(), m.Frustum()
frustum:Init()
copy:GetPlane(2.7):SetDistance(42)
t.equal(copy:GetPlane(2):GetDistance(), 42.0, "an index truncated toward zero, and a view")
t.equal(swig_equals(copy.m_Planes, copy:GetPlane(0)), true, "m_Planes views the first plane")
copy.m_Planes = frustum.m_Planes
for i = 0, 5 do
  t.equal(copy:GetPlane(i):GetDistance(), frustum:GetPlane(i):GetDistance(), "plane " .. i .. " copied")
end
frustum:ExtractPlanes(m.Transform_ToMatrix4(transform), m.Transform_ToMatrix4(m.Transform()))
copy.frustumPoints_ = frustum.frustumPoints_
t.equal(text(copy.frustumPoints_), text(frustum.frustumPoints_), "points copied")
copy.drawFrustum_ = true
t.equal(copy:GetDrawFrustum(), true, "a plain field")

local cases = {
  { "a plane outside the six", function() frustum:GetPlane(6) end,
    "Error in morvex::Frustum::GetPlane (arg 2), index 6 is outside 0..5" },
  { "a negative plane index", function() frustum:GetPlane(-1) end,
    "Error in morvex::Frustum::GetPlane (arg 2), index -1 is outside 0..5" },
  { "Init with too few numbers", function() h:Init(1, 2) end,
    "Error in morvex::Vector3Helper::Init expected 4..4 args, got 3" },
  { "Init with a word", function() h:Init(1, "a", 3) end,
    "Error in morvex::Vector3Helper::Init (arg 3), expected 'float' got 'string'" },
  { "a number for a vector", function() box:SetMin(5) end,
    "Error in morvex::Box::SetMin (arg 2), expected 'morvex::Vector3 const &' got 'number'" },
  { "an object for a vector", function() box:SetMin(sphere) end,
    "Error in Box_SetMin (arg 2), expected 'glm::vec3 *|morvex::Vector3 *' got 'morvex::BoundingSphere *'" },
  { "a plain box for a bounding box", function() bounded:SetBoundingBox(box) end,
    "Wrong arguments for overloaded function 'BoundedObject_SetBoundingBox'\n  Possible C/C++ prototypes are:\n" ..
    "    morvex::BoundedObject::SetBoundingBox(morvex::BoundingBox const &)\n" ..
    "    morvex::BoundedObject::SetBoundingBox(morvex::Vector3 const &,morvex::Vector3 const &)\n" ..
    "    morvex::BoundedObject::SetBoundingBox(float,float,float)\n" },
  { "nil matrix", function() m.Transform_FromMatrix4(nil) end,
    "Error in morvex::Transform::FromMatrix4 (arg 1), expected 'morvex::Matrix4 const &' got 'nil'" },
  { "nil transform", function() m.Transform_ToMatrix4(nil) end,
    "Wrong arguments for overloaded function 'Transform_ToMatrix4'\n  Possible C/C++ prototypes are:\n" ..
    "    morvex::Transform::ToMatrix4(morvex::Transform const &)\n" ..
    "    morvex::Transform::ToMatrix4(morvex::Transform const &,morvex::Matrix4 &)\n" },
  { "a number on the left of an addition", function() return 1 + bounded end,
    "Error in morvex::BoundedObject::operator + (arg 1), expected 'morvex::BoundedObject *' got 'number'" },
  { "a boolean radius", function() sphere:Radius(true) end,
    "Wrong arguments for overloaded function 'Sphere_Radius'\n  Possible C/C++ prototypes are:\n" ..
    "    morvex::Sphere::Radius(float)\n    morvex::Sphere::Radius() const\n" },
  { "Position with two numbers", function() transform:Position(1, 2) end,
    "Wrong arguments for overloaded function 'Transform_Position'\n  Possible C/C++ prototypes are:\n" ..
    "    morvex::Transform::Position(morvex::Vector3 const &)\n" ..
    "    morvex::Transform::Position(float,float,float)\n    morvex::Transform::Position() const\n" },
  { "a single vector to the plane distance", function() m.Plane_DistanceFromPoint(v3(0, 0, 0)) end,
    "Wrong arguments for overloaded function 'Plane_DistanceFromPoint'\n  Possible C/C++ prototypes are:\n" ..
    "    morvex::Plane::DistanceFromPoint(morvex::Vector3 const &) const\n" ..
    "    morvex::Plane::DistanceFromPoint(morvex::Vector3 const &,float,morvex::Vector3 const &)\n" },
  { "LineTest with one vector", function() box:LineTest(v3(0, 0, 0)) end,
    "Wrong arguments for overloaded function 'Box_LineTest'\n  Possible C/C++ prototypes are:\n" ..
    "    morvex::Box::LineTest(morvex::Vector3 const &,morvex::Vector3 const &) const\n" ..
    "    morvex::Box::LineTest(morvex::Vector3 const &,morvex::Vector3 const &,morvex::Vector3 &)\n" },
  { "Box constructor with two numbers", function() m.Box(1, 2) end,
    "Wrong arguments for overloaded function 'new_Box'\n  Possible C/C++ prototypes are:\n" ..
    "    morvex::Box::Box()\n    morvex::Box::Box(morvex::Box const &)\n" ..
    "    morvex::Box::Box(morvex::Vector3 const &,morvex::Vector3 const &)\n" ..
    "    morvex::Box::Box(morvex::Vector3 const &,float)\n    morvex::Box::Box(float,float,float)\n", "" },
}
for _, case in ipairs(cases) do
  local prefix = case[4] or t.where(case[2])
  t.equal(t.failure(case[2]), prefix .. case[3], case[1])
end

-- The array setters take only the same member of another frustum: anything
-- else would be read past its end. Raised inside the setter: no prefix.
local single = m.Plane()
local refused = {
  { "a single plane", function() copy.m_Planes = single end, "morvex::Plane [6]", "morvex::Plane *" },
  { "a plane of a frustum that is not its first", function() copy.m_Planes = frustum:GetPlane(1) end,
    "morvex::Plane [6]", "morvex::Plane *" },
  { "a helper's vector", function() copy.frustumPoints_ = v3(1, 2, 3) end, "morvex::Vector3 [9]",
    "glm::vec3 *|morvex::Vector3 *" },
  { "a box's vector view", function() copy.frustumPoints_ = box:GetMin() end, "morvex::Vector3 [9]",
    "glm::vec3 *|morvex::Vector3 *" },
}
for _, case in ipairs(refused) do
  local field = case[3]:find("Plane") and "m_Planes" or "frustumPoints_"
  t.equal(t.failure(case[2]), string.format("Error in Frustum_%s_set (arg 2), expected '%s' got '%s'", field, case[3],
    case[4]), case[1])
end
t.equal(copy:GetPlane(2):GetDistance(), frustum:GetPlane(2):GetDistance(), "a refused value changed nothing")
t.equal(t.failure(function() copy.m_Planes = nil end),
  "Error in morvex::Frustum::m_Planes (arg 2), expected 'morvex::Plane [6]' got 'nil'", "nil refused")
print("maths: all cases pass")
