-- Properties, signals and slots as scripts make and use them: constructors,
-- type codes, connections and emission, the slot list and delegate
-- attributes, and what happens when what they name is gone.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

local groups = probe.ItemFactory(0)

-- A file-path property made from a name: virtual calls answer for its class
-- whatever class the script holds it as.
local path = m.FilePathProperty("Path")
t.equal(path:GetType(), m.AbstractProperty_FILE_PATH, "its own type")
t.equal(debug.getregistry().SWIG.AbstractProperty[".fn"].GetType(path), 3.0, "through the base: still 3")
t.equal(path:GetName(), "Path", "the name")
path:SetValue("ignored")
t.equal(path:GetValue(), "", "no delegates: an empty value, nothing called")
t.equal(path:GetFilter(), "", "no filter")
t.equal(m.FilePathProperty.FILE_PATH, 3.0, "the base's constants through the derived class")

-- Signals and slots made by the script, with the probe's counting delegate.
local delegate = probe.CountingDelegate()
local slot = m.VoidSlot("Count", delegate)
local signal = m.VoidSignalForSceneItem("Changed", false)
local before = probe.DelegateCalls()
signal:Connect(slot)
signal:Emit()
t.equal(probe.DelegateCalls() - before, 1, "the connected slot is called")
t.equal(slot:GetType(), m.AbstractProperty_Void, "a void slot")
t.equal(signal:GetType(), m.AbstractProperty_Void, "a void signal")
t.equal(slot:GetIsSerializable(), true, "serializable by default")
t.equal(slot:GetName(), "Count(void)", "the name with its argument type")

-- slots_ reads a snapshot; writing one connects exactly its living slots.
local snapshot = signal.slots_
t.equal(swig_type(snapshot), "morvex::AbstractSignal::Slots *|std::vector< AbstractSlot * > *", "snapshot type")
signal:Disconnect(slot)
local other = m.VoidSignalForSceneItem("Other", false)
other.slots_ = snapshot
before = probe.DelegateCalls()
other:Emit()
signal:Emit()
t.equal(probe.DelegateCalls() - before, 1, "the snapshot kept the slot; the first signal lost it")
do
  local shortLived = m.VoidSlot("Short", delegate)
  signal:Connect(shortLived)
  snapshot = signal.slots_
end
t.collect()
other.slots_ = snapshot
before = probe.DelegateCalls()
other:Emit()
t.equal(probe.DelegateCalls() - before, 0, "a collected slot in a snapshot is never called")
other.slots_ = signal.slots_
do
  local written = m.VoidSlot("Written", delegate)
  local list = m.VoidSignalForSceneItem("List", false)
  list:Connect(written)
  other.slots_ = list.slots_
end
t.collect()
before = probe.DelegateCalls()
other:Emit()
t.equal(probe.DelegateCalls() - before, 0, "a slot written into a list leaves it when destroyed")

-- slot_: a copy of the delegate, which another slot can take.
local copied = slot.slot_
t.equal(getmetatable(copied), nil, "a delegate has no class")
local second = m.VoidSlot("Second", probe.CountingDelegate(), true)
second.slot_ = copied
t.equal(second:GetIsSystemSlot(), true, "the flag given")
other:Connect(second)
before = probe.DelegateCalls()
other:Emit()
t.equal(probe.DelegateCalls() - before, 1, "the second slot calls what the first does")

-- Signals and slots that name an item forget it when it dies.
local itemSignal, itemSlot
do
  local owner = m.Group(groups)
  itemSignal = m.VoidSignalForSceneItem("Mine", false)
  itemSignal:SetSceneItem(owner)
  itemSlot = m.VoidSlotForSceneItem(owner, "Mine", delegate)
  t.equal(itemSignal:GetSceneItem() == owner, true, "the signal's item")
  t.equal(itemSlot:GetSceneItem() == owner, true, "the slot's item")
end
t.collect()
t.equal(itemSignal:GetSceneItem(), nil, "the signal forgot its item")
t.equal(itemSlot:GetSceneItem(), nil, "the slot forgot its item")
itemSignal:Connect(itemSlot)
before = probe.DelegateCalls()
itemSignal:Emit()
t.equal(probe.DelegateCalls() - before, 1, "both still work")

-- Messages of these classes, compared whole.
local messages = {
  {function() path.GetName(path, 1) end, "Error in morvex::AbstractProperty::GetName expected 1..1 args, got 2"},
  {function() signal:Connect(other) end,
   "Error in VoidSignalForSceneItem_Connect (arg 2), expected 'morvex::AbstractSlot *' got " ..
   "'morvex::VoidSignalForSceneItem *'"},
  {function() signal:SetIsSystemSignal(1) end,
   "Error in morvex::AbstractSignal::SetIsSystemSignal (arg 2), expected 'bool' got 'number'"},
  {function() m.VoidSlot("x", nil) end,
   "Wrong arguments for overloaded function 'new_VoidSlot'\n  Possible C/C++ prototypes are:\n" ..
   "    morvex::VoidSlot::VoidSlot(std::tstring const &,morvex::VoidSlot::SlotDelegate const &,bool)\n" ..
   "    morvex::VoidSlot::VoidSlot(std::tstring const &,morvex::VoidSlot::SlotDelegate const &)\n", ""},
}
for i, case in ipairs(messages) do
  t.equal(t.failure(case[1]), (case[3] or t.where(case[1])) .. case[2], "message " .. i)
end
t.equal(t.failure(function() signal.slots_ = m.Group(groups):GetSlots() end),
        "Error in AbstractSignal_slots__set (arg 2), expected " ..
        "'morvex::AbstractSignal::Slots *|std::vector< AbstractSlot * > *' got " ..
        "'morvex::Slots *|std::vector< morvex::AbstractSlot * > *'", "the item's slot list is another record")
print("signals: all cases pass")
