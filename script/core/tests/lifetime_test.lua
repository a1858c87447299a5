-- Wrapped objects whose object is gone: collected by hand, released through
-- their own value, or views into such an object. Each later use raises a
-- clear error; nothing is released twice.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

local groups, transforms = probe.ItemFactory(0), probe.ItemFactory(2)
local sdk = m.SDK_GetInstance()

local function gone(wrapper, arg, pretty)
  return string.format("Error in %s (arg %d), the object '%s' was already collected or released", wrapper, arg,
                       pretty)
end

-- Each way of ending a value, then each kind of use: a plain member, a
-- dispatcher (as self and as argument), an argument of another object's
-- member, and an attribute of its own class and of a base.
local endings = {
  {"__gc by hand", function(item) getmetatable(item).__gc(item) end},
  {"Release", function(item) item:Release() end},
  {"RCObject's Release", function(item) debug.getregistry().SWIG.RCObject[".fn"].Release(item) end},
  {"ReleaseLater", function(item) item:ReleaseLater() end},
  {"the SDK's ReleaseLater", function(item) sdk:ReleaseLater(item) end},
}
local keeper = m.Group(groups)
for _, ending in ipairs(endings) do
  local item = m.TransformSceneItem(transforms)
  local id = probe.ItemId(item)
  ending[2](item)
  local uses = {
    {function() item:GetChildCount() end, gone("BranchSceneItem_GetChildCount", 1, "morvex::TransformSceneItem *")},
    {function() item:GetParent() end, gone("SceneItem_GetParent", 1, "morvex::TransformSceneItem *")},
    {function() item:InsertChildAtIndex(keeper) end,
     gone("BranchSceneItem_InsertChildAtIndex", 1, "morvex::TransformSceneItem *")},
    {function() keeper:InsertChildAtIndex(item, 0) end,
     gone("BranchSceneItem_InsertChildAtIndex", 2, "morvex::TransformSceneItem *")},
    {function() keeper:Contains(item) end, gone("BranchSceneItem_Contains", 2, "morvex::TransformSceneItem *")},
    {function() return item.transformChanged_ end,
     gone("TransformSceneItem_transformChanged__get", 1, "morvex::TransformSceneItem *"), true},
    {function() return item.onAboutToBeDestroyed_ end,
     gone("SceneItem_onAboutToBeDestroyed__get", 1, "morvex::TransformSceneItem *"), true},
    {function() return item == keeper end, gone("SceneItem___eq", 1, "morvex::TransformSceneItem *"), true},
  }
  -- Attribute accessors, and metamethods run by an operator, raise with an
  -- empty location.
  for i, use in ipairs(uses) do
    local err = t.failure(use[1])
    t.equal(err, (use[3] and "" or t.where(use[1])) .. use[2], ending[1] .. ", use " .. i)
  end
  t.collect()
  sdk:Update(keeper)
  t.collect()
  t.equal(probe.TimesDestroyed(id), 1, ending[1] .. ": destroyed once")
end

-- A script's AddRef and Release through one value pair up: the value stays
-- usable and Lua's own reference is kept for collection.
do
  local item = m.Group(groups)
  local id = probe.ItemId(item)
  item:AddRef()
  item:AddRef()
  item:Release()
  item:Release()
  t.equal(item:ReferenceCount(), 1.0, "balanced pairs leave Lua's reference")
  item:Release()
  t.equal(probe.TimesDestroyed(id), 1, "the next release is Lua's")
  t.collect()
  t.equal(probe.TimesDestroyed(id), 1, "and collection does not release again")
end

-- A value that holds no reference (borrowed) releases the core's count only
-- and stays a plain pointer, as before.
do
  local item = m.Group(groups)
  local id = probe.ItemId(item)
  keeper:InsertChildAtIndex(item)
  local borrowed = keeper:GetChildAtIndex(0)
  borrowed:AddRef()
  borrowed:Release()
  t.equal(borrowed:GetInstanceName(), "", "a borrowed value stays usable")
  keeper:RemoveChild(item)
  item = nil
  t.collect()
  t.equal(probe.TimesDestroyed(id), 1, "released by the branch and by Lua")
end

-- Values whose object the core destroyed while they lived: a borrowed value
-- of a child its branch released last, and the owning value of a child whose
-- count a release through a borrowed value left short. Both are refused, and
-- nothing is released again at collection.
do
  local parent, child = m.Group(groups), m.Group(groups)
  local id = probe.ItemId(child)
  parent:InsertChildAtIndex(child)
  local borrowed = parent:GetChildAtIndex(0)
  child = nil
  t.collect()
  parent:RemoveChild(borrowed)
  t.equal(probe.TimesDestroyed(id), 1, "the branch's release destroys the child")
  local use = function() borrowed:GetChildCount() end
  t.equal(t.failure(use), t.where(use) .. gone("SceneItem_GetChildCount", 1, "morvex::SceneItem *"), "borrowed")
end
do
  local parent, child = m.Group(groups), m.Group(groups)
  local id = probe.ItemId(child)
  parent:InsertChildAtIndex(child)
  parent:GetChildAtIndex(0):Release()
  parent:RemoveChild(child)
  t.equal(probe.TimesDestroyed(id), 1, "the short count ends the child early")
  local use = function() child:GetChildCount() end
  t.equal(t.failure(use), t.where(use) .. gone("BranchSceneItem_GetChildCount", 1, "morvex::Group *"), "owner")
  child = nil
  t.collect()
  t.equal(probe.TimesDestroyed(id), 1, "and collection does not release it again")
end

-- A view into an object that was collected by hand is refused too.
do
  local owner = m.TransformSceneItem(transforms)
  local transform, signal = owner:GetTransform(), owner.transformChanged_
  getmetatable(owner).__gc(owner)
  local target = m.TransformSceneItem(transforms)
  local cases = {
    {function() target:SetTransform(transform) end,
     gone("TransformSceneItem_SetTransform", 2, "morvex::Transform *")},
    {function() signal:Emit() end, gone("VoidSignalForSceneItem_Emit", 1, "morvex::VoidSignalForSceneItem *")},
    {function() target.transformChanged_ = signal end,
     gone("TransformSceneItem_transformChanged__set", 2, "morvex::VoidSignalForSceneItem *"), true},
  }
  for i, case in ipairs(cases) do
    t.equal(t.failure(case[1]), (case[3] and "" or t.where(case[1])) .. case[2], "view " .. i)
  end
end
print("lifetime: all cases pass")
