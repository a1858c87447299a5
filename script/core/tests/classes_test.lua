-- Class registration as scripts can see it: class tables, instance
-- metatables and their links, inherited metamethods.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

local factory = probe.ItemFactory(0)
local group = m.Group(factory)
local branch = m.BranchSceneItem(probe.ItemFactory(1))
local swig = debug.getregistry().SWIG

-- Metatables by class name, linked both ways with the class tables.
local mt = getmetatable(group)
t.equal(swig.Group, mt, "the registry keeps the class metatable by name")
t.equal(mt[".type"], "Group", "class name")
t.equal(mt[".bases"][1], getmetatable(branch), "base metatable")
t.equal(getmetatable(m.Group)[".instance"], mt, "class table to instance metatable")
t.equal(mt[".static"], getmetatable(m.Group), "instance metatable to class table")
t.equal(type(mt[".fn"].__disown), "function", "every class can disown")
t.equal(swig[".library"].inheritable_metamethods.__eq, true, "inheritable")
t.equal(swig[".library"].inheritable_metamethods.__gc, false, "not inheritable")

-- Constructors only where the class has one.
t.equal(type(getmetatable(m.Group).__call), "function", "constructible")
t.equal(getmetatable(m.RCObject).__call, nil, "not constructible")

-- Class tables: unknown keys read nil, new keys are stored.
t.equal(m.Group.NoSuchStatic, nil, "unknown static")
m.Group.Extra = 3
t.equal(rawget(m.Group, "Extra"), 3, "assignment stores in the class table")
t.equal(m.NoSuchFunction, nil, "unknown module field")

-- Members found through the bases, the nearest first.
t.equal(group.GetChildCount, branch.GetChildCount, "a base's method")
local transform = m.TransformSceneItem(probe.ItemFactory(2))
t.equal(transform.RenderPost ~= branch.RenderPost, true, "the class's own member shadows the base's")
t.equal(transform.GetChildCount, branch.GetChildCount, "while the others come from the base")

-- Members a script adds to a class are found on its objects and on those of
-- its derived classes, also once lookups have been made.
t.equal(group:GetChildCount(), 0.0, "a lookup before the change")
getmetatable(branch)[".fn"].CountTwice = function(self) return self:GetChildCount() * 2 end
t.equal(group:CountTwice(), 0.0, "a method added to a base class")
t.equal(branch:CountTwice(), 0.0, "and to the class itself")
getmetatable(group)[".get"].Description = tostring
assert(group.Description:match("^<Group userdata: "), "an added getter is called with the object")
t.equal(group:CountTwice(), 0.0, "methods still found beside the getter")
t.equal(branch.Description, nil, "a base does not see its derived class's getter")

-- Inherited metamethods: SceneItem's own equality serves the derived classes.
t.equal(group == m.CastSceneItemToGroup(group), true, "equality through the base's __eq")
t.equal(group == branch, false, "different items")
assert(tostring(group):match("^<Group userdata: "), "tostring through the inherited resolver")

-- A resolver that no longer finds the metamethod says so.
local saved = { swig.SceneItem.__eq, swig.RCObject.__eq }
swig.SceneItem.__eq, swig.RCObject.__eq = nil, nil
local other = m.Group(factory)
local f = function() return group == other end
t.equal(t.failure(f), t.where(f) ..
        "The metamethod proxy is set, but it failed to find actual metamethod. Memory corruption is most likely explanation.",
        "resolver without a metamethod")
swig.SceneItem.__eq, swig.RCObject.__eq = saved[1], saved[2]
t.equal(group == other, false, "restored")
-- An object used in a loop gets a lookup cache of its own; it must go on
-- behaving like an object that has none.
local busy = m.TransformSceneItem(probe.ItemFactory(2))
local busyId = probe.ItemId(busy)
for _ = 1, 20 do busy:GetChildCount() end
t.equal(getmetatable(busy), getmetatable(transform), "scripts still see the class metatable")
t.equal(busy.GetChildCount, branch.GetChildCount, "the cached method is the base's")
local signal = busy.transformChanged_
t.equal(signal == busy.transformChanged_, true, "attributes still read through their getter")
t.equal(pcall(function() busy.transformChanged_ = m.VoidSignalForSceneItem("Other", false) end), true,
        "attributes still assigned through their setter")
assert(tostring(busy):match("^<TransformSceneItem userdata: "), "tostring of a busy object")
t.equal(busy == m.CastSceneItemToTransformSceneItem(busy), true, "equality of a busy object")
getmetatable(transform)[".fn"].GetChildCount = function() return 42 end
t.equal(busy:GetChildCount(), 42, "a member added later shadows the cached base member")
-- Attributes read by turns each come from their own getter, on an object
-- that reads them through its class and on one with a cache of its own,
-- also where they are a base's, reached through a moved base; and every
-- getter of a chain with many, read twice by name, gives what it gives
-- called by hand.
local vectors = require "vectors"
for _, case in ipairs({ { "a fresh box", m.Box, 0 }, { "a box with a cache of its own", m.Box, 20 },
                        { "a fresh bounding box", m.BoundingBox, 0 },
                        { "a bounding box with a cache of its own", m.BoundingBox, 20 } }) do
  local box = case[2]()
  for _ = 1, case[3] do box:GetMin() end
  box.m_vMin, box.m_vMax = vectors.v3(1, 2, 3), vectors.v3(4, 5, 6)
  local seen = {}
  for i = 1, 3 do seen[i] = vectors.text(box.m_vMin) .. " / " .. vectors.text(box.m_vMax) end
  t.equal(table.concat(seen, ", "), "1 2 3 / 4 5 6, 1 2 3 / 4 5 6, 1 2 3 / 4 5 6", case[1])
end
-- (They view members: a mixed-up name views another one.)
local camera = m.Camera(probe.ItemFactory(3))
local names, wrong = 0, {}
for _ = 1, 2 do
  local level = getmetatable(camera)
  while level do
    for name, getter in pairs(level[".get"]) do
      names = names + 1
      if not swig_equals(camera[name], getter(camera)) then wrong[#wrong + 1] = name end
    end
    level = level[".bases"][1]
  end
end
t.equal(names >= 16, true, "the chain has many getters")
t.equal(table.concat(wrong, ", "), "", "each name reads its own getter")

-- Getters are resolved once per class: a getter that a derived class gains
-- later shadows the base's one it read until then, on a fresh object and on
-- one with a lookup cache of its own.
local fresh, cached = m.BoundingBox(), m.BoundingBox()
for _ = 1, 20 do cached:GetMin() end
t.equal(swig_type(fresh.m_vMin) .. " / " .. swig_type(cached.m_vMin), "glm::vec3 *|morvex::Vector3 * / " ..
        "glm::vec3 *|morvex::Vector3 *", "the base's getter, read through the derived class")
getmetatable(fresh)[".get"].m_vMin = tostring
assert(fresh.m_vMin:match("^<BoundingBox userdata: "), "the derived class's new getter, on a fresh object")
assert(cached.m_vMin:match("^<BoundingBox userdata: "), "and on an object with a cache of its own")
t.equal(swig_type(m.Box().m_vMin), "glm::vec3 *|morvex::Vector3 *", "the base keeps its own getter")

busy, signal = nil, nil
t.collect()
t.equal(probe.TimesDestroyed(busyId), 1, "a busy object is collected once")

-- The metamethods of class tables and instance caches called by hand with
-- anything but their table: a clear error, never a write through a non-table.
local again = m.TransformSceneItem(probe.ItemFactory(2))
for _ = 1, 5 do again:GetChildCount() end
local promoted = debug.getmetatable(again).__index
local hostile = {
  { "class table's __newindex on nil", getmetatable(m.Group).__newindex, { nil, "x", 1 } },
  { "class table's __newindex on a number", getmetatable(m.Group).__newindex, { 5, "x", 1 } },
  { "module table's __newindex on a string", getmetatable(m).__newindex, { "s", "x", 1 } },
  { "members' __newindex on nil", getmetatable(mt[".fn"]).__newindex, { nil, "x", print } },
  { "instance cache's __index on a number", getmetatable(promoted).__index, { 1, "GetChildCount" } },
}
for _, case in ipairs(hostile) do
  local name, f, args = case[1], case[2], case[3]
  local ok, err = pcall(f, table.unpack(args, 1, 3))
  t.equal(ok, false, name)
  assert(tostring(err):find("table expected", 1, true), name .. ": " .. tostring(err))
end
print("classes: all cases pass")
