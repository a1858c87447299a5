-- The octree and its item: defaults filled in by the dispatchers, items
-- inserted and found, the object list as a view, and the messages.
local m = require "morvexscript"
local t = require "support"
local v = require "vectors"
local v3, text = v.v3, v.text

local item = m.OctreeSceneItem(v.factory(m.SceneItemType_Octree) or v.factory(m.SceneItemType_Group))
local box = m.BoxSceneItem(v.factory(m.SceneItemType_BoxSceneItem))
local sphere = m.SphereSceneItem(v.factory(m.SceneItemType_Sphere))

-- The item's settings.
item:SetStopDepth(3.9)
t.equal(item:GetStopDepth(), 3.0, "a depth truncated, pushed as a float")
item:SetOctreeType(m.OctreeSceneItem_Dynamic)
t.equal(item:GetOctreeType(), m.OctreeSceneItem.Dynamic, "module and class constants agree")
item:ToggleEnableDisable()
t.equal(item:GetEnabled(), false, "toggled off")
item:Enable()
t.equal(item:GetEnabled() and item:IsSceneManager(), true, "on, and a scene manager")
for _, name in ipairs({ "AutoBuild", "Debug", "DebugPickedOctants", "DestroyOctreeCellsWhenEmpty" }) do
  item["Set" .. name](item, false)
  t.equal(item["Get" .. name](item), false, name .. " off")
  item["Set" .. name](item, true)
  t.equal(item["Get" .. name](item), true, name .. " on")
end
t.equal(item:GetChildCount(), 0.0, "a branch's member through the base")

-- The item's octree, and items in it.
local octree = item:GetOctree()
t.equal(swig_type(octree), "morvex::Octree *", "a borrowed Octree")
item:InsertObject(box)
t.equal(octree:Contains(box) and not octree:Contains(sphere), true, "the box filed")
item:OnSceneItemAboutToBeDestroyed(box)
t.equal(octree:Contains(box), false, "forgotten before its destruction")
item:InsertChildAtIndex(box)
item:InsertChildAtIndex(sphere)
item:Build()
t.equal(octree:Contains(box) and octree:Contains(sphere), true, "Build files the children")
item:RemoveObject(sphere)
t.equal(octree:Contains(sphere), false, "removed")
t.equal(octree:GetChild(0), nil, "no cell: nil")

-- A script's octree, its defaults and its list.
local tree = m.Octree(v3(1, 2, 3), 4, 2)
t.equal(text(tree:GetCentre()) .. " " .. tree:GetHalfWidth() .. " " .. tree:GetStopDepth(), "1 2 3 4.0 2.0",
  "made from a centre, a half width and a depth")
t.equal(swig_equals(tree:InsertObject(box), tree), true, "the cell that holds the item")
tree:InsertObject(sphere)
tree:FindAndRemoveObject(box)
t.equal(tree:Contains(box), false, "removed with the default flag")
tree:InsertObject(box)
tree:FindAndRemoveObject(box, false)
t.equal(tree:Contains(box), false, "removed with the flag given")
tree:SetEnabled(false)
tree:SetEnabled(true, nil)
tree:SetEnabled(true, m.Octree())
tree:ObjectMoved(sphere)
local list, again = tree:GetObjects(), tree:GetObjects()
t.equal(rawequal(list, again) == false and swig_equals(list, again), true, "two views of one list")
t.equal(swig_type(list), "morvex::SceneItems *|std::vector< morvex::SceneItem * > *|morvex::Octree::Objects *",
  "the list is class-less")
t.equal(tree:GetRadius() > tree:GetHalfWidth(), true, "the radius encloses the cell")
local child = m.Octree(v3(0, 0, 0), 1, 1, tree)
t.equal(swig_type(child), "morvex::Octree *", "made with a parent")
tree = nil
t.collect()
t.equal(m.Octree():GetStopDepth(), 0.0, "a default octree")

local FIND = "Wrong arguments for overloaded function 'Octree_FindAndRemoveObject'\n  Possible C/C++ prototypes are:\n" ..
  "    morvex::Octree::FindAndRemoveObject(morvex::SceneItem &,bool)\n" ..
  "    morvex::Octree::FindAndRemoveObject(morvex::SceneItem &)\n"
local ENABLED = "Wrong arguments for overloaded function 'Octree_SetEnabled'\n  Possible C/C++ prototypes are:\n" ..
  "    morvex::Octree::SetEnabled(bool,morvex::Octree *)\n    morvex::Octree::SetEnabled(bool)\n"
local cases = {
  { "a number for the flag", function() octree:FindAndRemoveObject(box, 0) end, FIND },
  { "a number for enabled", function() octree:SetEnabled(1) end, ENABLED },
  { "a Lua function for a visitor", function() item:Accept(print, print) end,
    "Error in morvex::OctreeSceneItem::Accept (arg 2), expected 'std::function< void (morvex::SceneItem &) >' got 'function'" },
  { "a number for a bool", function() item:SetDebug(1) end,
    "Error in morvex::OctreeSceneItem::SetDebug (arg 2), expected 'bool' got 'number'" },
  { "an item as an octree", function() octree.Contains(item, box) end,
    "Error in Octree_Contains (arg 1), expected 'morvex::Octree *' got 'morvex::OctreeSceneItem *'" },
  { "a box that is no item", function() item:InsertObject(m.Box()) end,
    "Error in OctreeSceneItem_InsertObject (arg 2), expected 'morvex::SceneItem *' got 'morvex::Box *'" },
}
for _, case in ipairs(cases) do
  t.equal(t.failure(case[2]), t.where(case[2]) .. case[3], case[1])
end
print("octree: all cases pass")
