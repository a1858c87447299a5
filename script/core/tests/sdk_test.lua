-- The SDK, the input singletons and the listener interfaces as scripts reach
-- them, and the constants of every class table against the module's.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"

local sdk = m.SDK_GetInstance()
local GROUP_CLSID = "{6A1F3C20-000C-4B7E-9C2D-8E5F4A3B2C0C}"

-- CreateSceneItem: a type as a number or a numeric string, a class id, or a
-- type with a name (and an empty class id).
local creations = {
  {function() return sdk:CreateSceneItem(12) end, "Group", ""},
  {function() return sdk:CreateSceneItem("12") end, "Group", ""},
  {function() return sdk:CreateSceneItem(GROUP_CLSID) end, "Group", ""},
  {function() return sdk:CreateSceneItem(m.SceneItemType_Group, "TestGroup") end, "Group", "TestGroup"},
  {function() return sdk:CreateSceneItem(m.SceneItemType_Group, "Named", GROUP_CLSID) end, "Group", "Named"},
}
for i, case in ipairs(creations) do
  local item = case[1]()
  t.equal(swig_type(item), "morvex::SceneItem *", "creation " .. i .. " type")
  item:AddRef()
  t.equal(item:GetTypeName(), case[2], "creation " .. i)
  t.equal(item:GetInstanceName(), case[3], "creation " .. i .. " name")
  item:Release()
end
t.equal(sdk:CreateSceneItem("{no-such-class}"), nil, "an unknown class id gives nil")

-- Scene and loading.
local scene = m.Group(probe.ItemFactory(0))
sdk:SetScene(scene)
t.equal(sdk:GetScene() == scene, true, "the scene set")
sdk:SetScene(nil)
t.equal(sdk:GetScene(), nil, "no scene")
t.equal(sdk:IsInitialised(), false, "never initialised by the tests")

-- Events: numbers truncated, listener parts found through moving up-casts.
sdk:OnMouseMove(m.Mouse_LEFT, 10.7, 20.2)
t.equal(probe.MousePosition(), "10,20", "coordinates truncated toward zero")
t.equal(probe.AreListenerPartsOf(sdk, sdk, sdk, sdk), true, "the SDK as each of its listeners")
t.equal(swig_type(m.Mouse_GetInstance():GetPosition()), "morvex::Mouse::Point *", "the mouse position is a view")
t.equal(getmetatable(m.Mouse_GetInstance():GetPosition()), nil, "without class")
local keyboard = m.Keyboard_GetInstance()
sdk:OnKeyDown(m.Keyboard.A)
t.equal(keyboard:IsKeyDown(m.Keyboard_A), true, "a key the SDK was told of")
sdk:OnKeyUp(31.9)
t.equal(keyboard:IsKeyDown(31), false, "released")
sdk:OnKeyDown(1000)
t.equal(keyboard:IsKeyDown(1000), false, "a number past the keys passes through, and the core ignores it")
t.equal(m.Mouse_GetInstance():GetSensitivity(), 1.0, "sensitivity")
t.equal(m.Mouse.GetInstance() == m.Mouse_GetInstance(), true, "static and module function")
sdk:OnSize(640.5, 480)
sdk:OnActiveStateChanged(true)
t.equal(debug.getregistry().SWIG.IKeyboardListener[".fn"].OnKeyDown ~= nil, true, "the interface's own wrappers")

local messages = {
  {function() m.SDK_GetInstance(1) end, "Error in morvex::SDK::GetInstance expected 0..0 args, got 1"},
  {function() sdk:OnActiveStateChanged(1) end,
   "Error in morvex::SDK::OnActiveStateChanged (arg 2), expected 'bool' got 'number'"},
  {function() sdk:OnMouseMove(1, "x", 2) end,
   "Error in morvex::SDK::OnMouseMove (arg 3), expected 'int const' got 'string'"},
  {function() sdk:OnMouseWheel({}) end, "Error in morvex::SDK::OnMouseWheel (arg 2), expected 'int' got 'table'"},
  {function() sdk:AddKeyboardListener(keyboard) end,
   "Error in SDK_AddKeyboardListener (arg 2), expected 'morvex::IKeyboardListener *' got 'morvex::Keyboard *'"},
}
for i, case in ipairs(messages) do
  t.equal(t.failure(case[1]), t.where(case[1]) .. case[2], "message " .. i)
end

-- Every class constant is also the module's Class_Name, with the same value.
local counts = {AbstractProperty = 21, FilePathProperty = 21, Mouse = 4, Keyboard = 100, IODevice = 3, Script = 3}
for class, expected in pairs(counts) do
  local seen = 0
  local owner = class == "FilePathProperty" and "AbstractProperty" or class
  for name, value in pairs(m[class]) do
    if type(value) == "number" then
      seen = seen + 1
      t.equal(m[owner .. "_" .. name], value, class .. "." .. name)
    end
  end
  t.equal(seen, expected, class .. " constants")
end
t.equal(m.Keyboard.DELETE_KEY, 29.0, "DELETE_KEY")
t.equal(m.Keyboard_KEYCOUNT, 99.0, "KEYCOUNT")
t.equal(m.AbstractProperty_DOUBLE, 20.0, "the last property type")
print("sdk: all cases pass")
