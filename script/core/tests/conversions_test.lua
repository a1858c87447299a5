-- Argument conversions, results, and the behaviour of wrapped objects.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

-- Numbers: integers truncate toward zero, numeric strings pass, every
-- numeric result is a Lua float.
local numbers = {
  { "EchoInt", 2.9, 2.0 }, { "EchoInt", -2.9, -2.0 }, { "EchoInt", "7", 7.0 },
  { "EchoUnsigned", 3.7, 3.0 }, { "EchoUnsigned", 0, 0.0 },
  { "EchoByte", 300, 44.0 }, { "EchoByte", 256, 0.0 }, { "EchoByte", 255.9, 255.0 },
  { "EchoFloat", 0.1, 0.10000000149011612 },
}
for _, case in ipairs(numbers) do
  local result = probe[case[1]](case[2])
  t.equal(math.type(result), "float", case[1] .. " result type")
  t.equal(result, case[3], case[1] .. "(" .. tostring(case[2]) .. ")")
end

-- Strings keep every byte; a C string stops at the first zero byte; numbers
-- pass as their Lua text.
t.equal(probe.EchoString("a\0b"), "a\0b", "embedded zero in a std::string")
t.equal(probe.EchoString(42), "42", "number as std::string")
t.equal(probe.EchoCString("a\0b"), "a", "embedded zero in a char const *")
t.equal(probe.EchoCString(nil), nil, "nil char const * gives a null pointer, pushed as nil")
t.equal(probe.EchoBool(false), false, "bool")
t.equal(probe.IsNull(nil), true, "nil void pointer")
t.equal(probe.IsNull(probe.Shape()), false, "any wrapped object as void pointer")

-- Overload dispatch follows Lua types only, in the order given.
t.equal(probe.Pick("12"), 12.0, "a numeric string takes the number candidate tried first")
t.equal(probe.Pick("x"), "x", "a non-numeric string takes the string candidate")
t.equal(probe.Pick(true), true, "bool candidate")
t.equal(probe.Pick(nil), nil, "nil takes the pointer candidate")

-- swig_type and swig_equals.
local shape, other = probe.Shape(), probe.Shape()
local describe = {
  { 5, "number" }, { nil, "nil" }, { "s", "string" }, { {}, "table" }, { print, "function" },
  { shape, "probe::Shape *" }, { io.stdout, "userdata (unknown type)" },
}
for _, case in ipairs(describe) do
  t.equal(swig_type(case[1]), case[2], "swig_type of " .. tostring(case[1]))
end
t.equal(swig_equals(shape, shape), true, "same object")
t.equal(swig_equals(shape, other), false, "different objects")
t.equal(swig_equals(shape, io.stdout), false, "foreign userdata")
t.equal(select("#", swig_equals(shape, 5)), 0, "no result for a non-userdata")

-- Printing and equality of instances.
local text = tostring(shape)
assert(text:match("^<Shape userdata: 0x%x+>$"), text)
local widget = probe.Widget()
assert(tostring(widget):match("^<Widget userdata: "), "a derived class prints its own name")
local factory = probe.ItemFactory(0)
t.equal(probe.ItemFactory(0) == factory, true, "two pushes of one object compare equal")
t.equal(factory ~= probe.ItemFactory(1), true, "different factories differ")

-- Unknown members read as nil; attributes read and write through accessors.
t.equal(shape.NoSuchMember, nil, "unknown member")
widget.notified_ = 4
t.equal(widget.notified_, 4.0, "attribute round trip")
t.equal(widget:Notify(3), 7.0, "method of a second base")
t.equal(widget:GetSize(), 0.0, "method of the first base")
t.equal(widget:Describe(), "widget", "own member shadows the base's")

-- Owned objects die on collection, unless disowned.
t.collect()
local base = probe.LiveShapes()
local kept
do
  kept = probe.Shape()
  local dropped = probe.Widget()
  kept:__disown()
  t.equal(probe.LiveShapes(), base + 2, "both alive while referenced")
end
t.collect()
t.equal(probe.LiveShapes(), base + 1, "the owned one is deleted, the disowned one stays")
probe.DeleteShape(kept)
kept = nil
t.collect()
t.equal(probe.LiveShapes(), base, "deleted once, by its new keeper")

-- __disown disowns its first argument (the self of a method call) only.
do
  local disown = getmetatable(probe.Shape())[".fn"].__disown
  local first, second = probe.Shape(), probe.Shape()
  disown(5, first)
  disown(second, first)
  first = nil
  t.collect()
  t.equal(probe.LiveShapes(), base + 1, "only the disowned self stays")
  probe.DeleteShape(second)
end
print("conversions: all cases pass")
