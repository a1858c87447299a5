-- Several binding modules in one state share one type list: objects of one
-- are accepted by the others, and classes find their bases across modules.
local m = require "morvexscript"
local probe = require "morvexprobe"
local probe2 = require "morvexprobe2"
local t = require "support"

local registry = debug.getregistry()
t.equal(type(registry.swig_runtime_data_type_pointer4), "userdata", "the shared list is in the registry")
t.equal(morvexscript, m, "the module table is also a global")

-- morvexprobe names morvexscript's factory type: its factories are full
-- morvexscript objects.
local factory = probe.ItemFactory(0)
t.equal(swig_type(factory), "morvex::AbstractSceneItemFactory *", "one record for both modules")
t.equal(factory:GetTypeName(), "Group", "methods of the class bound by the other module")
local group = m.Group(factory)
t.equal(probe.ItemId(group) > 0, true, "morvexscript's item accepted by morvexprobe as SceneItem")

-- A class of morvexprobe2 whose base is a class of morvexprobe.
local gadget = probe2.Gadget()
t.equal(swig_type(gadget), "probe::Gadget *", "own type")
t.equal(gadget:Describe(), "gadget", "own member")
gadget:SetSize(5)
t.equal(gadget:GetSize(), 5.0, "member of a base two levels up, in another module")
t.equal(gadget:Notify(2), 2.0, "member of the second base of its base")
probe.TakeShape(gadget)
probe.TakeListener(gadget)
t.equal(probe2.SizeOf(gadget), 5.0, "up-cast added by the deriving module")
local widget = probe.Widget()
widget:SetSize(3)
t.equal(probe2.SizeOf(widget), 3.0, "the other module's object through the shared record")
t.equal(t.failure(function() probe.TakeShape(m.SceneItemFactoryManager()) end):match("expected '.-' got '.-'$"),
        "expected 'probe::Shape *' got 'morvex::SceneItemFactoryManager *'", "unrelated classes stay apart")

-- A getter gained later by a class of another module shadows the inherited
-- one read until then, also on an object with a lookup cache of its own.
local busy = probe2.Gadget()
for _ = 1, 20 do busy:Describe() end
t.equal(type(busy.notified_), "number", "the inherited getter, through morvexprobe's base")
getmetatable(busy)[".get"].notified_ = tostring
assert(busy.notified_:match("^<Gadget userdata: "), "the gained getter")
busy = nil

-- A copy returned by value by a module that binds no class for its type
-- lives inside its userdata, yet answers the class's members.
t.collect()
local shapes = probe.LiveShapes()
local copy = probe2.CopyShape(widget)
t.equal(swig_type(copy), "probe::Shape *", "the copy's type")
t.equal(copy:GetSize(), 3.0, "a member of the class another module binds")
t.equal(probe.LiveShapes(), shapes + 1, "the copy is a shape of its own")
copy = nil
t.collect()
t.equal(probe.LiveShapes(), shapes, "collecting the copy destroys it")

-- Opening a module again gives a new module table; old objects keep working.
package.loaded.morvexscript = nil
local again = require "morvexscript"
t.equal(again ~= m, true, "a second module table")
t.equal(morvexscript, again, "the global names the new table")
t.equal(group:GetChildCount(), 0.0, "an object made before")
local child = again.Group(factory)
group:InsertChildAtIndex(child)
t.equal(group:GetChildCount(), 1.0, "objects of both tables work together")

-- The module table is a plain table for scripts: constants can be replaced
-- and keys added.
t.equal(m.MAX_PATH, 255.0, "constant")
m.MAX_PATH = 1
t.equal(m.MAX_PATH, 1, "replaced")
m.AddedByScript = true
t.equal(m.AddedByScript, true, "added")
t.equal(m.PATH_SEPERATOR, "/", "string constant")
print("modules: all cases pass")
