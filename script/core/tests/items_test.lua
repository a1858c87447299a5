-- The scene item's members as scripts call them on a value typed SceneItem:
-- which core form each dispatcher reaches, with which values, and its
-- attributes and lists.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

local groups, transforms = probe.ItemFactory(0), probe.ItemFactory(2)
local sdk = m.SDK_GetInstance()

local root = m.Group(groups)
local item = root:GetRoot()
t.equal(swig_type(item), "morvex::SceneItem *", "a root is its own root, typed SceneItem")
local a, b, c = m.Group(groups), m.TransformSceneItem(transforms), m.Group(groups)
a:SetInstanceName("a")
b:SetInstanceName("b")
c:SetInstanceName("c")
local function names(branch)
  local out = {}
  for i = 0, branch:GetChildCount() - 1 do out[#out + 1] = branch:GetChildAtIndex(i):GetInstanceName() end
  return table.concat(out, ",")
end

-- InsertChildAtIndex: no index appends (-1), a number is truncated.
item:InsertChildAtIndex(a)
item:InsertChildAtIndex(b, 0.7)
a:InsertChildAtIndex(c)
t.equal(names(root), "b,a", "appended, then inserted at 0")

-- Find: an id (a numeric string too), a name searched recursively unless
-- told not to, and the list forms that fill a list the core owns.
local list = probe.SharedItemList()
local finds = {
  {function() return item:Find(a:GetId()) end, a, "by id"},
  {function() return item:Find(tostring(c:GetId())) end, c, "a numeric string is an id"},
  {function() return item:Find("c") end, c, "by name, recursive"},
  {function() return item:Find("c", false) end, nil, "by name, not recursive"},
  {function() return item:Find("zz") end, nil, "no such name"},
}
for _, case in ipairs(finds) do
  local found = case[1]()
  t.equal(found == nil and "nil" or probe.ItemId(found), case[2] == nil and "nil" or probe.ItemId(case[2]), case[3])
end
local listed = {
  {function() item:Find("c", list) end, {c}, "into a list, recursive"},
  {function() item:Find("c", list, false) end, {}, "into a list, not recursive"},
  {function() item:Find(m.SceneItemType_Group, "{probe-group}", list) end, {root, a, c}, "by type and class id"},
  {function() item:Find("12", "", list) end, {root, a, c}, "a numeric string first: the typed form, type 12"},
}
for _, case in ipairs(listed) do
  probe.ClearItemList()
  t.equal(case[1](), nil, case[3] .. " returns nothing")
  local ids = {}
  for i = 0, probe.ItemListSize() - 1 do ids[#ids + 1] = probe.ItemId(probe.ItemListAt(i)) end
  local expected = {}
  for i, x in ipairs(case[2]) do expected[i] = probe.ItemId(x) end
  t.equal(table.concat(ids, ","), table.concat(expected, ","), case[3])
end
probe.ClearItemList()

-- RemoveChild: no flag releases the branch's reference; false hands it over.
t.equal(item:RemoveChild(b) == b, true, "the removed item comes back")
t.equal(b:ReferenceCount(), 1.0, "released by the branch")
item:InsertChildAtIndex(b)
local handed = item:RemoveChild(b, false)
t.equal(b:ReferenceCount(), 2.0, "handed to the caller")
handed:Release()

-- Remove by name: recursive by default, releasing only when told.
item:Remove("c")
t.equal(names(a), "", "a grandchild removed")
t.equal(c:ReferenceCount(), 2.0, "not released: the reference is the caller's")
c:GetRoot():Release()
a:InsertChildAtIndex(c)
item:Remove("c", false)
t.equal(names(a), "c", "not recursive: the grandchild stays")
item:Remove("c", true, true)
t.equal(c:ReferenceCount(), 1.0, "removed and released")

-- BlockSignals: the query pushes the core's answer, the setter nothing.
t.equal(item:BlockSignals(), false, "not blocked")
t.equal(select("#", item:BlockSignals(true)), 0, "the setter returns nothing")
t.equal(item:BlockSignals(), true, "blocked")
item:BlockSignals(false)

-- Properties by name: no type code passes UNDEFINED; a code must match.
local transformProperty = b:GetPropertyByName("Transform")
t.equal(swig_type(transformProperty), "morvex::AbstractProperty *", "lookups give the base class")
t.equal(transformProperty:GetName(), "Transform", "its name")
t.equal(transformProperty:GetType(), m.AbstractProperty_TRANSFORM, "its type code")
t.equal(b:GetPropertyByName("Transform", m.AbstractProperty_TRANSFORM) ~= nil, true, "of the right type")
t.equal(b:GetPropertyByName("Transform", m.AbstractProperty_VECTOR3), nil, "of another type")
t.equal(b:GetPropertyByName(7), nil, "a number is the name '7'")
t.equal(b:GetPropertyAtIndex(0):GetName(), "Name", "by index")

-- Typed values: which form each Lua value reaches, seen in what the core did.
local text = m.string()
t.equal(a:SetPropertyValueByName("Name", "alpha"), true, "a string takes the string form")
t.equal(a:GetInstanceName(), "alpha", "and the core set it")
t.equal(a:SetPropertyValueByName("Name", "12"), false, "a numeric string takes the float form")
t.equal(a:GetPropertyValueByName("Name", text), true, "the string holder takes the string out-form")
t.equal(text:c_str(), "alpha", "and holds what the core wrote")
t.equal(a:SetPropertyValueByName("Name", nil), false, "nil takes the pickable form, which the core refuses")
t.equal(a:GetPropertyValueByName("Name", nil), false, "a nil out-holder: the pickable form, answered false")
t.equal(b:GetPropertyValueByName("Transform", b:GetTransform()), true, "a transform out-holder")
local circle = sdk:CreateSceneItem(m.SceneItemType_Circle)
circle:AddRef()
t.equal(circle:SetPropertyValueByName("Segments", 7.9), true, "a number reaches an int property by the float form")
t.equal(circle:GetPropertyValueByName("Segments", text), false, "an int property has no string form")
circle:Release()

-- Lists: views of the item's own containers; a pointer stored from another
-- item reads as an empty list once that item is gone.
t.equal(swig_type(a:GetProperties()), "morvex::PROPERTIES *|std::vector< morvex::AbstractProperty * > *", "list type")
t.equal(swig_equals(a.properties_, a:GetProperties()), true, "the attribute and the member view one list")
t.equal(swig_type(a:GetSlots()), "morvex::Slots *|std::vector< morvex::AbstractSlot * > *", "slot list type")
do
  local lender = m.Script(probe.ItemFactory(8))
  lender:ExtendSlotMap()
  a.slots_ = lender.slots_
  t.equal(a:GetSlotCount(), 1.0, "the lender's slots")
  t.equal(a:GetSlotAtIndex(0):GetName(), "Execute(void)", "by index, the name with its argument type")
end
t.collect()
t.equal(a.slots_, nil, "the lender is gone: no list")
t.equal(a:GetSlotCount(), 0.0, "read as empty")
a.slots_ = a:GetSlots()

-- The item signals are views of the item's own members.
t.equal(swig_type(a.onAboutToBeDestroyed_),
        "morvex::TypedSceneItemSignal< morvex::SceneItem & > *|morvex::SceneItemSignalForSceneItem *", "signal type")
a.onEmbeddedItemAdded_ = c.onEmbeddedItemAdded_
t.equal(t.failure(function() a.onEmbeddedItemAdded_ = nil end),
        "Error in morvex::SceneItem::onEmbeddedItemAdded_ (arg 2), expected " ..
        "'morvex::SceneItemSignalForSceneItem *' got 'nil'", "nil refused")

-- Messages of the item's own kinds of arguments.
local messages = {
  {function() m.SceneItem_Unserialize(nil) end,
   "Error in morvex::SceneItem::Unserialize (arg 1), expected 'morvex::Archive &' got 'nil'"},
  {function() m.SceneItem_Unserialize(a) end,
   "Error in SceneItem_Unserialize (arg 1), expected 'morvex::Archive *' got 'morvex::Group *'"},
  {function() item:GetRoot(1) end, "Error in morvex::SceneItem::GetRoot expected 1..1 args, got 2"},
  {function() item:SetVisitChildren(1) end,
   "Error in morvex::SceneItem::SetVisitChildren (arg 2), expected 'bool' got 'number'"},
  {function() item:GetSlotsByType(0, a:GetProperties()) end,
   "Error in SceneItem_GetSlotsByType (arg 3), expected 'morvex::Slots *|std::vector< morvex::AbstractSlot * > *' " ..
   "got 'morvex::PROPERTIES *|std::vector< morvex::AbstractProperty * > *'"},
  {function() item:AcceptBackwards(function() end, true) end,
   "Error in morvex::SceneItem::AcceptBackwards (arg 2), expected 'std::function< bool (morvex::SceneItem &) >' " ..
   "got 'function'"},
}
for i, case in ipairs(messages) do
  t.equal(t.failure(case[1]), t.where(case[1]) .. case[2], "message " .. i)
end
t.equal(t.failure(function() return a == b:GetTransform() end),
        "Error in SceneItem___eq (arg 2), expected 'morvex::SceneItem *' got 'morvex::Transform *'",
        "an item compared with a transform")
t.equal(type(m.Group.Unserialize), "function", "derived classes offer the static")
t.equal(item:GetType(), m.SceneItemType_Group, "the item's own type through a SceneItem value")
t.equal(math.type(item:GetStockObjectId()), "float", "numbers are floats")
print("items: all cases pass")
