-- The scene-graph and factory bindings: walking and editing a branch,
-- factories and the factory manager, casts, and who keeps an item alive.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

local groups, branches, transforms = probe.ItemFactory(0), probe.ItemFactory(1), probe.ItemFactory(2)

-- The factory manager: a script-made one lists factories it does not own.
local manager = m.SceneItemFactoryManager()
t.equal(manager:Count(), 0.0, "empty manager")
manager:Add(groups)
manager:Add(transforms)
t.equal(manager:Count(), 2.0, "two factories")
t.equal(manager:ItemAtIndex(1) == transforms, true, "by index")
t.equal(manager:ItemAtIndex(7), nil, "bad index")
t.equal(manager:ItemWithType(m.SceneItemType_Transform) == transforms, true, "by type")
t.equal(manager:ItemWithType("12") == groups, true, "a numeric string as the type")
t.equal(manager:ItemWithType(m.SceneItemType_Octree), nil, "no factory of that type")

manager = nil
t.collect()
t.equal(groups:GetTypeName(), "Group", "collecting the manager leaves its factories alone")

-- The SDK's manager, as scripts reach it: it holds the core's own factories,
-- each at an index below the count.
local sdkManager = m.SDK_GetInstance():GetFactoryManager()
local listed = sdkManager:Count()
t.equal(listed > 0, true, "the SDK lists the core's factories")
for i = 0, listed - 1 do
  t.equal(swig_type(sdkManager:ItemAtIndex(i)), "morvex::AbstractSceneItemFactory *", "factory " .. i)
end
t.equal(sdkManager:ItemAtIndex(listed), nil, "nothing past the count")
t.equal(sdkManager:ItemWithType(m.SceneItemType_Group):GetTypeName(), "Group", "the core's group factory")
t.equal(m.SDK.GetInstance() == m.SDK_GetInstance(), true, "static and module function are one")

-- Factory members.
t.equal(groups:GetCLSID(), "{probe-group}", "CLSID")
t.equal(groups:GetType(), 12.0, "type")
t.equal(groups:GetTypeName(), "Group", "type name")
t.equal(groups:GetGroupName(), "Probe", "group name")
local flags = groups:GetFlags()
t.equal(type(flags), "userdata", "flags are an object")
t.equal(getmetatable(flags), nil, "flags have no class")
assert(tostring(flags):match("^userdata: 0x%x+$"), tostring(flags))
t.equal(swig_type(flags), "uint8_t *", "flags type")

-- Walk and edit a branch.
local root = m.Group(groups)
t.equal(root:GetChildCount(), 0.0, "empty branch")
t.equal(root:HasChildren(), false, "no children")
t.equal(root:GetIsBranch(), true, "a branch")
t.equal(root:GetChildAtIndex(0), nil, "no child there")
local a = m.Group(groups)
local b = m.TransformSceneItem(transforms)
local c = groups:Create()
a:SetInstanceName("a")
b:SetInstanceName("b")
c:SetInstanceName("c")
root:InsertChildAtIndex(a)
root:InsertChildAtIndex(b)
root:InsertChildAtIndex(c, 0)
local function names(branch)
  local out = {}
  for i = 0, branch:GetChildCount() - 1 do out[#out + 1] = branch:GetChildAtIndex(i):GetInstanceName() end
  return table.concat(out, ",")
end
t.equal(names(root), "c,a,b", "insert at an index, then append")
t.equal(root:Contains(b), true, "contains")
t.equal(b:GetParent() == root, true, "the parent as the core sees it")
t.equal(swig_type(root:GetChildAtIndex(0)), "morvex::SceneItem *", "children come back as SceneItem")
root:Swap(0, 2)
t.equal(names(root), "b,a,c", "swap")
local back = root:RemoveChild(a, false)
t.equal(back == a, true, "remove without release gives the item back")
t.equal(names(root), "b,c", "removed")
t.equal(a:ReferenceCount(), 2.0, "without release the branch's reference passes to the caller")
back:Release()
t.equal(root:RemoveChild(a), nil, "no longer a child")
root:InsertChildAtIndex(a, 1)
t.equal(names(root), "b,a,c", "inserted again")

-- Casts give the derived view of a SceneItem value, or nil.
local first = root:GetChildAtIndex(0)
t.equal(m.CastSceneItemToTransformSceneItem(first) == b, true, "cast to the item's class")
t.equal(swig_type(m.CastSceneItemToTransformSceneItem(first)), "morvex::TransformSceneItem *", "cast type")
t.equal(m.CastSceneItemToGroup(first), nil, "cast to another class")
t.equal(m.CastSceneItemToGroup(nil), nil, "cast of nil")
local asGroup = m.CastSceneItemToGroup(root:GetChildAtIndex(1))
t.equal(asGroup:GetChildCount(), 0.0, "the derived view answers branch members")

-- Each item class reached only through its cast: the matching cast gives the
-- item, typed as its class; every other cast gives nil.
local castTargets = {
  {3, "Animation"}, {4, "AnimationGroup"}, {5, "ArcBall"}, {6, "MeshBatch"},
  {7, "OctreeSceneItem"}, {8, "Script"}, {9, "SimpleCamera"},
}
for _, target in ipairs(castTargets) do
  local item = probe.ItemFactory(target[1]):Create()
  item:AddRef()
  for _, other in ipairs(castTargets) do
    local cast = m["CastSceneItemTo" .. other[2]](item)
    if other[2] == target[2] then
      t.equal(swig_equals(cast, item), true, target[2] .. " cast to its class")
      t.equal(swig_type(cast), "morvex::" .. target[2] .. " *", target[2] .. " cast type")
    else
      t.equal(cast, nil, target[2] .. " cast to " .. other[2])
    end
  end
  t.equal(m.CastSceneItemToCamera(item) ~= nil, target[2] == "ArcBall" or target[2] == "SimpleCamera",
          target[2] .. " cast to Camera")
  item:Release()
end
t.equal(m.CastSceneItemToSimpleCamera(a), nil, "a group is no camera")

-- A transform item: its signal attribute is a view of the item's own signal.
local s1, s2 = b.transformChanged_, b.transformChanged_
t.equal(s1 == s2, true, "two reads of the signal compare equal")
t.equal(swig_type(s1), "morvex::VoidSignalForSceneItem *", "signal type")
local fresh = m.VoidSignalForSceneItem("Fresh", false)
b.transformChanged_ = fresh
t.equal(b.transformChanged_ == fresh, false, "assignment copies into the item's own signal")
t.equal(t.failure(function() b.transformChanged_ = nil end),
        "Error in morvex::TransformSceneItem::transformChanged_ (arg 2), expected 'morvex::VoidSignalForSceneItem *' got 'nil'",
        "assigning nil to a copied member")
local transform = b:GetTransform()
t.equal(swig_type(transform), "morvex::Transform *", "a view of the transform")
b:SetTransform(transform)

-- A view keeps the object it looks into alive, however the script drops it.
local view, signal, viewedId
do
  local owner = m.TransformSceneItem(transforms)
  viewedId = probe.ItemId(owner)
  view, signal = owner:GetTransform(), owner.transformChanged_
end
t.collect()
t.equal(probe.TimesDestroyed(viewedId), 0, "the views hold their item")
b:SetTransform(view)
b.transformChanged_ = signal
view, signal = nil, nil
t.collect()
t.equal(probe.TimesDestroyed(viewedId), 1, "gone with its last view")

-- Reference counts as scripts see them: Lua holds one on items it made.
t.equal(a:ReferenceCount(), 2.0, "Lua and the branch")
t.equal(c:ReferenceCount(), 2.0, "the branch and Lua: a factory's new item is held by its value")

-- An item made in Lua and inserted survives collection of its value until
-- the branch lets it go; then it is destroyed exactly once.
local id
do
  local item = m.Group(groups)
  id = probe.ItemId(item)
  root:InsertChildAtIndex(item)
end
t.collect()
t.equal(probe.TimesDestroyed(id), 0, "kept by the branch")
local held = root:GetChildAtIndex(3)
t.equal(probe.ItemId(held), id, "still there")
root:RemoveChild(held)
held = nil
t.equal(probe.TimesDestroyed(id), 1, "destroyed by the branch's release")
t.collect()
t.equal(probe.TimesDestroyed(id), 1, "and only once")

-- The same after __disown: the handed-over item still dies exactly once.
do
  local item = m.Group(groups)
  id = probe.ItemId(item)
  root:InsertChildAtIndex(item)
  item:__disown()
end
t.collect()
root:RemoveChild(root:GetChildAtIndex(3))
t.equal(probe.TimesDestroyed(id), 1, "a disowned item leaves with its last keeper")

-- Never handed to the core: collected means destroyed.
do
  local item = m.TransformSceneItem(transforms)
  id = probe.ItemId(item)
end
t.collect()
t.equal(probe.TimesDestroyed(id), 1, "an unused item dies with its Lua value")

-- Created by a factory and dropped: nothing else holds it, so it goes with
-- its value.
do
  local dropped = groups:Create()
  id = probe.ItemId(dropped)
end
t.collect()
t.equal(probe.TimesDestroyed(id), 1, "a dropped new item is freed")

-- A factory's item that the script keeps with its own AddRef outlives its
-- value; a borrowed value's Release is the core's.
local loose = groups:Create()
id = probe.ItemId(loose)
loose:AddRef()
local other = m.CastSceneItemToGroup(loose)
loose = nil
t.collect()
t.equal(probe.TimesDestroyed(id), 0, "a borrowed item survives collection")
other:Release()
other = nil
t.equal(probe.TimesDestroyed(id), 1, "released by the script that took the reference")

-- Destroying the root releases its children; views of them are not used after.
local rootId = probe.ItemId(root)
root = nil
a, b, c, first, asGroup, s1, s2, transform = nil
t.collect()
t.equal(probe.TimesDestroyed(rootId), 1, "the root dies once")
print("scenegraph: all cases pass")
