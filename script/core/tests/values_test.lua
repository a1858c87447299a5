-- Values whose classes come later, as another module hands them over:
-- visitors and visited sets through the traversal dispatcher, vectors and
-- matrices through the free functions, slots and a stream's byte members.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

local groups = probe.ItemFactory(0)
local root = m.Group(groups)
root:InsertChildAtIndex(m.Group(groups))
root:InsertChildAtIndex(m.Group(groups))
local item = root:GetRoot()

-- Accept: the form follows the count; each visits the three items.
local visit, enter, set = probe.CountingVisitor(), probe.CountingEnter(), probe.EmptyVisitedSet()
local accepts = {
  {function() return item:Accept(visit) end, true, 3, "one visitor"},
  {function() return item:Accept(enter, enter) end, nil, 6, "enter and leave"},
  {function() return item:Accept(visit, visit, visit) end, true, nil, "three visitors and an empty set"},
  {function() return item:Accept(visit, visit, visit, set) end, true, nil, "three visitors and a set"},
  {function() return item:AcceptBackwards(visit, true) end, true, nil, "backwards"},
}
for _, case in ipairs(accepts) do
  local before = probe.Visits()
  local results = table.pack(case[1]())
  t.equal(results.n, case[2] == nil and 0 or 1, case[4] .. ": results")
  t.equal(results[1], case[2], case[4])
  if case[3] then t.equal(probe.Visits() - before, case[3], case[4] .. ": visits") end
  assert(probe.Visits() > before, case[4] .. " visited nothing")
end

-- The free functions on vectors and matrices.
local a, b = probe.Vector(1, 2, 3), probe.Vector(1, 2, 4)
t.equal(m.__lt(a, b), true, "lexicographic")
t.equal(m.__lt(b, a), false, "and not the other way")
t.equal(t.failure(function() m.__lt(1, 2) end):match("Error in morvex::operator < %(arg 1%), expected " ..
        "'morvex::Vector3 const &' got 'number'$") ~= nil, true, "numbers refused")
local translation, rotation, scale = probe.Vector(0, 0, 0), probe.Matrix3(), probe.Vector(0, 0, 0)
t.equal(select("#", m.decomposeTRS(probe.Scaling(2, 3, 4), translation, rotation, scale)), 0, "nothing returned")
t.equal(probe.DescribeVector(translation), "1,2,3", "translation written")
t.equal(probe.DescribeVector(scale), "2,3,4", "scale written")
t.equal(probe.DescribeMatrix3(rotation), "1,0,0,0,1,0,0,0,1", "rotation written")
local where = function() m.decomposeTRS(probe.Scaling(1, 1, 1), translation, {}, scale) end
t.equal(t.failure(where), t.where(where) .. "Error in glm::decomposeTRS (arg 3), expected 'glm::mat3 &' got 'table'",
        "a table for the rotation")

-- A vector value reaches the typed members that take one.
local script = m.Script(probe.ItemFactory(8))
script:InvokeVector3Slot("none", a)
local nilVector = function() script:InvokeVector3Slot("none", nil) end
t.equal(t.failure(nilVector), t.where(nilVector) .. "Error in morvex::SceneItem::InvokeVector3Slot (arg 3), " ..
        "expected 'morvex::Vector3 const &' got 'nil'", "nil refused")
t.equal(script:SetPropertyValueByName("Name", a), false, "a vector takes the vector form")

-- A stream's byte members move a plain value within its size.
local device = m.IODevice()
device:Open(m.IODevice_ReadWrite)
local stream = m.Stream(device)
stream:WriteBytes(probe.Vector(5, 6, 7), 12)
t.equal(device:Size(), 12.0, "twelve bytes written")
device:Seek(0)
local back = probe.Vector(0, 0, 0)
stream:ReadBytes(back, 12)
t.equal(probe.DescribeVector(back), "5,6,7", "read back")
local tooMany = function() stream:ReadBytes(back, 13) end
t.equal(t.failure(tooMany), t.where(tooMany) .. "Error in Stream_ReadBytes (arg 3), the count 13 is outside 0..12, " ..
        "the size of 'glm::vec3 *|morvex::Vector3 *'", "no byte past the vector")
print("values: all cases pass")
