-- Strings as holders, devices, streams and archives, and the script item:
-- every byte moved stays inside storage the binding owns or knows.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

-- string: made empty or from a text, assigned, read back; nil is refused.
local s = m.string("a")
s:assign("bc")
t.equal(s:size(), 2.0, "size after assign")
t.equal(s:c_str(), "bc", "text after assign")
t.equal(m.string():empty(), true, "made empty")
local zero = m.string("x\0y")
t.equal(zero:size(), 1.0, "made from a C text: up to its first zero byte")
t.equal(swig_type(s), "std::string *|tstring *|std::tstring *", "the holder's record")
local refusals = {
  {function() s:assign(nil) end, "Error in std::string::assign (arg 2), expected 'char const *' got 'nil'", true},
  {function() m.string(nil) end, "Error in std::string::string (arg 1), expected 'char const *' got 'nil'"},
}
for i, case in ipairs(refusals) do
  t.equal(t.failure(case[1]), (case[3] and t.where(case[1]) or "") .. case[2], "refusal " .. i)
end

-- Read and Write at their bounds: the count and the string's length limit
-- both; nil or a negative count move nothing; the script's string is never
-- written into.
local device = m.IODevice()
t.equal(device:Open(m.IODevice_ReadWrite), true, "open")
local writes = {
  {"hello", 5, 5}, {"hello", 3, 3}, {"hi", 10, 2}, {"hi", -1, 0}, {nil, 4, 0}, {"", 4, 0}, {12, 2, 2},
}
local total = 0
for _, case in ipairs(writes) do
  local written = device:Write(case[1], case[2])
  t.equal(written, case[3], "write " .. tostring(case[1]) .. " " .. case[2])
  total = total + case[3]
end
t.equal(device:Size(), total, "the device holds what was written")
device:Seek(0)
local buffer = "....."
local reads = {
  {buffer, 3, "hel"}, {buffer, 100, "lohel"}, {"..", 5, "hi"}, {nil, 5, ""}, {buffer, -2, ""},
}
for _, case in ipairs(reads) do
  local count, bytes = device:Read(case[1], case[2])
  t.equal(bytes, case[3], "read " .. tostring(case[1]) .. " " .. case[2])
  t.equal(count, #case[3], "the core's count")
end
t.equal(buffer, ".....", "the script's string is unchanged")

-- Streams keep their device alive; their byte members take only plain
-- copies within their size.
local stream
do
  local own = m.IODevice()
  own:Open(m.IODevice_ReadWrite)
  stream = m.Stream(own)
end
t.collect()
local plain = probe.Vector(1, 2, 3)
stream:WriteBytes(plain, 0)
local byteRefusals = {
  {function() stream:WriteBytes(probe.CountingDelegate(), 1) end,
   "Error in Stream_WriteBytes (arg 2), expected an object of plain bytes (a vector or a matrix) got " ..
   "'morvex::VoidSlotForSceneItem::SlotDelegate *|morvex::VoidSlot::SlotDelegate *|Delegate0< > *'"},
  {function() stream:ReadBytes(s, 1) end,
   "Error in Stream_ReadBytes (arg 2), expected an object of plain bytes (a vector or a matrix) got " ..
   "'std::string *|tstring *|std::tstring *'"},
  {function() stream:WriteBytes(nil, 0) end,
   "Error in Stream_WriteBytes (arg 2), expected an object of plain bytes (a vector or a matrix) got 'nil'"},
  {function() stream:WriteBytes(m.Group(probe.ItemFactory(0)), 1) end,
   "Error in Stream_WriteBytes (arg 2), expected an object of plain bytes (a vector or a matrix) got 'morvex::Group *'"},
}
for i, case in ipairs(byteRefusals) do
  t.equal(t.failure(case[1]), t.where(case[1]) .. case[2], "bytes refusal " .. i)
end
for _, count in ipairs({-1, 1000}) do
  local err = t.failure(function() stream:WriteBytes(plain, count) end)
  assert(err:find("Error in Stream_WriteBytes (arg 3), the count " .. count .. " is outside 0..", 1, true), err)
end

-- Archives: loading or saving by the device's mode; IsLoading both ways.
local target = m.IODevice()
target:Open(m.IODevice_WriteOnly)
local archive = m.Archive(target)
t.equal(archive:IsLoading(), false, "a device open for writing saves")
t.equal(select("#", archive:IsLoading(true)), 0, "the setter returns nothing")
t.equal(archive:IsLoading(), true, "now loading")
t.equal(swig_type(archive:GetVersion()), "morvex::Archive::Version *", "a view of the version")
do
  local source = m.IODevice()
  source:Open(m.IODevice_WriteOnly)
  archive = m.Archive(source)
end
t.collect()
archive:WriteVersion()
t.equal(archive:IsLoading(), false, "the archive's device lives on with it")
local unserialize = function() m.SceneItem_Unserialize(m.Archive(m.IODevice())) end
t.equal(t.failure(unserialize), t.where(unserialize) .. "Archive: unexpected end of data reading a 32-bit value: " ..
        "4 bytes needed at offset 0, 0 left", "the core's error, as a Lua error")

-- The script item: text with every byte, run modes as numbers, execution
-- emitting its signal.
local script = m.Script(probe.ItemFactory(8))
script:SetScript("a\0b")
t.equal(script:GetScript(), "a\0b", "embedded zero bytes kept")
script:SetScript(42)
t.equal(script:GetScript(), "42", "a number's text")
script:SetRunMode(m.Script.RunAlways)
t.equal(script:GetRunMode(), 1.0, "run mode")
t.equal(math.type(script:GetRunMode()), "float", "as a float")
local path = os.tmpname()
local f = io.open(path, "wb")
f:write("from\0file")
f:close()
script:SetScriptFromFile(path)
os.remove(path)
t.equal(script:GetScript(), "from\0file", "read from a file")
script:SetScriptFromFile(path)
t.equal(script:GetScript(), "from\0file", "a missing file changes nothing")
local slot = m.VoidSlot("Ran", probe.CountingDelegate())
script.onExecuted_:Connect(slot)
local before = probe.DelegateCalls()
script:Execute()
t.equal(probe.DelegateCalls() - before, 1, "execution emits onExecuted_")
t.equal(m.CastSceneItemToScript(script:GetRoot()) == script, true, "the cast gives the script")
print("streams: all cases pass")
