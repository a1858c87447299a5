-- The binding's error texts, compared whole, with the caller's location.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

local factory = probe.ItemFactory(0)
local group = m.Group(factory)
local widget = probe.Widget()

local OVERLOAD_INSERT = "Wrong arguments for overloaded function 'BranchSceneItem_InsertChildAtIndex'\n" ..
  "  Possible C/C++ prototypes are:\n" ..
  "    morvex::BranchSceneItem::InsertChildAtIndex(morvex::SceneItem &,int)\n" ..
  "    morvex::BranchSceneItem::InsertChildAtIndex(morvex::SceneItem &)\n"
local OVERLOAD_ACCEPT = "Wrong arguments for overloaded function 'BranchSceneItem_Accept'\n" ..
  "  Possible C/C++ prototypes are:\n" ..
  "    morvex::BranchSceneItem::Accept(std::function< bool (morvex::SceneItem &) >)\n" ..
  "    morvex::BranchSceneItem::Accept(std::function< bool (morvex::SceneItem &) >,std::function< bool (morvex::SceneItem &) >,std::function< bool (morvex::SceneItem &) >,std::unordered_set< morvex::SceneItem * >)\n" ..
  "    morvex::BranchSceneItem::Accept(std::function< bool (morvex::SceneItem &) >,std::function< bool (morvex::SceneItem &) >,std::function< bool (morvex::SceneItem &) >)\n" ..
  "    morvex::BranchSceneItem::Accept(std::function< void (morvex::SceneItem &) >,std::function< void (morvex::SceneItem &) >)\n"

-- Each case: a call on one line, and the text after the location prefix.
local cases = {
  { "wrong count",
    function() group:GetRoot(1) end,
    "Error in morvex::SceneItem::GetRoot expected 1..1 args, got 2" },
  { "wrong Lua type of self",
    function() group.GetRoot(5) end,
    "Error in morvex::SceneItem::GetRoot (arg 1), expected 'morvex::SceneItem const *' got 'number'" },
  { "nil self",
    function() group.GetRoot(nil) end,
    "Error in morvex::SceneItem::GetRoot (arg 1), expected 'morvex::SceneItem const *' got 'nil'" },
  { "failed conversion names the wrapper",
    function() group.GetRoot(factory) end,
    "Error in SceneItem_GetRoot (arg 1), expected 'morvex::SceneItem *' got 'morvex::AbstractSceneItemFactory *'" },
  { "an object of another module's class",
    function() group.GetRoot(widget) end,
    "Error in SceneItem_GetRoot (arg 1), expected 'morvex::SceneItem *' got 'probe::Widget *'" },
  { "foreign userdata",
    function() group.GetRoot(io.stdout) end,
    "Error in SceneItem_GetRoot (arg 1), expected 'morvex::SceneItem *' got 'userdata (unknown type)'" },
  { "wrong type of a later argument wins over a bad self",
    function() group.Swap(factory, 1, {}) end,
    "Error in morvex::BranchSceneItem::Swap (arg 3), expected 'int' got 'table'" },
  { "bool refuses nil",
    function() group:SetVisitChildren(nil) end,
    "Error in morvex::BranchSceneItem::SetVisitChildren (arg 2), expected 'bool' got 'nil'" },
  { "bool refuses numbers",
    function() group:SetVisitChildren(0) end,
    "Error in morvex::BranchSceneItem::SetVisitChildren (arg 2), expected 'bool' got 'number'" },
  { "reference refuses nil",
    function() group:Contains(nil) end,
    "Error in morvex::BranchSceneItem::Contains (arg 2), expected 'morvex::SceneItem &' got 'nil'" },
  { "dispatcher with no match for nil",
    function() group:InsertChildAtIndex(nil) end,
    OVERLOAD_INSERT },
  { "dispatcher with no candidate of that count",
    function() group:InsertChildAtIndex() end,
    OVERLOAD_INSERT },
  { "dispatcher with an object of the wrong class as self",
    function() group.InsertChildAtIndex(factory, group) end,
    OVERLOAD_INSERT },
  { "dispatcher listing four prototypes in declaration order",
    function() group:Accept({}) end,
    OVERLOAD_ACCEPT },
  { "a candidate's own nil-self check",
    function() group.InsertChildAtIndex(nil, group) end,
    "Error in morvex::BranchSceneItem::InsertChildAtIndex (arg 1), expected 'morvex::BranchSceneItem *' got 'nil'" },
  { "unsigned parameter below zero",
    function() probe.EchoUnsigned(-1) end,
    "number must not be negative" },
  { "unsigned parameter given NaN",
    function() probe.EchoByte(0/0) end,
    "number must not be negative" },
  { "void pointer given foreign userdata",
    function() probe.IsNull(io.stdout) end,
    "Error in IsNull, expected a void* at argument number 1\n" },
  { "assignment to an unknown field",
    function() group.NoSuchField = 1 end,
    "Assignment not possible. No setter/member with this name. For custom assignments implement __setitem method." },
  -- Longer than any in-place string: the argument's copy and the exception
  -- live on the heap, and the leak check sees them if the error skips them.
  { "item equality with an object that is not an item",
    function() return group:GetRoot() == factory end,
    "Error in SceneItem___eq (arg 2), expected 'morvex::SceneItem *' got 'morvex::AbstractSceneItemFactory *'" },
  { "item equality called with a nil item",
    function() return group:__eq(nil) end,
    "Error in morvex::SceneItem::operator == (arg 2), expected 'morvex::SceneItem const &' got 'nil'" },
  { "a core exception becomes a Lua error",
    function() probe.Throw("the disk caught fire while saving the scene") end,
    "the disk caught fire while saving the scene" },
  { "static function count",
    function() m.SDK_GetInstance(1) end,
    "Error in morvex::SDK::GetInstance expected 0..0 args, got 1" },
  { "cast function count",
    function() m.CastSceneItemToGroup() end,
    "Error in morvex::CastSceneItemToGroup expected 1..1 args, got 0" },
}

for _, case in ipairs(cases) do
  local name, f, text = case[1], case[2], case[3]
  t.equal(t.failure(f), t.where(f) .. text, name)
end

-- Raised inside the binding's own metamethods, level 1 is that metamethod:
-- the prefix is empty.
local unprefixed = {
  { "constructor through the class table",
    function() return m.Group(nil) end,
    "Error in morvex::Group::Group (arg 1), expected 'morvex::AbstractSceneItemFactory &' got 'nil'" },
  { "constructor with the wrong count",
    function() return m.SceneItemFactoryManager(1) end,
    "Error in morvex::SceneItemFactoryManager::SceneItemFactoryManager expected 0..0 args, got 1" },
  { "constructor conversion names new_ and the class",
    function() return m.Group(group) end,
    "Error in new_Group (arg 1), expected 'morvex::AbstractSceneItemFactory *' got 'morvex::Group *'" },
  { "equality of a derived item, reached through the inherited resolver",
    function() return group == factory end,
    "Error in SceneItem___eq (arg 2), expected 'morvex::SceneItem *' got 'morvex::AbstractSceneItemFactory *'" },
}
for _, case in ipairs(unprefixed) do
  t.equal(t.failure(case[2]), case[3], case[1])
end

-- Attribute setters: a nil self does nothing; __disown leaves foreign
-- userdata alone.
local transform = m.TransformSceneItem(probe.ItemFactory(2))
local setters = getmetatable(transform)[".set"]
t.equal(select("#", setters.transformChanged_(nil, transform.transformChanged_)), 0, "setter with nil self")
getmetatable(transform)[".fn"].__disown(io.stdout)
t.equal(io.type(io.stdout), "file", "a foreign userdata is untouched by __disown")

-- A class without constructor: Lua's own error for calling a table.
local err = t.failure(function() return m.RCObject() end)
assert(err:find("attempt to call", 1, true), err)
print("messages: all cases pass")
