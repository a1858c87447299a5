-- The deriving module opened before the module of its base: its class gets no
-- base in this state, but its objects still convert to the base types.
local probe2 = require "morvexprobe2"
local probe = require "morvexprobe"
local t = require "support"

local gadget = probe2.Gadget()
t.equal(gadget:Describe(), "gadget", "own member")
t.equal(gadget.GetSize, nil, "no base class: the base's members are not found")
probe.TakeShape(gadget)
probe.TakeListener(gadget)
t.equal(probe2.SizeOf(gadget), 0.0, "conversions to the base still succeed")
local widget = probe.Widget()
t.equal(widget:GetSize(), 0.0, "the base module's own classes are complete")
print("modules in reverse order: all cases pass")
