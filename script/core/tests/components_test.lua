-- Components from scripts: a TransformComponent made by the script and one
-- put on an item from its record, which by-name form each Lua value reaches
-- (seen in what the core received), lists, slots and attributes, the
-- dispatchers' messages, and lifetime.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"
local v = require "vectors"

local transforms = probe.ItemFactory(2)

-- A component made by the script; its getters view its own storage.
local component = m.TransformComponent()
component:SetTransformPosition(v.v3(1, 2, 3))
component:SetTransformScale(v.v3(2, 2, 2))
local position = component:GetTransformPosition()
t.equal(v.text(position), "1 2 3", "the position")
t.equal(v.text(component:GetTransform():Scale()), "2 2 2", "the scale through the transform's view")
component:SetTransformPosition(v.v3(4, 5, 6))
t.equal(v.text(position), "4 5 6", "the view follows the component")
local turned = m.Transform()
turned:Orientation(0, 0, 1, 0)
component:SetTransformOrientation(turned:Orientation())
t.equal(swig_type(component:GetTransformOrientation()), "glm::quat *|morvex::Quaternion *", "a quaternion view")
local sample = m.Transform()
sample:Orientation(component:GetTransformOrientation())
sample:Position(0, 0, 0)
t.equal(m.Transform_ToMatrix4(sample) ~= nil, true, "the orientation view is taken by value members")
do
  local dropped = m.TransformComponent()
  position = dropped:GetTransformPosition()
end
t.collect()
t.equal(v.text(position), "0 0 0", "a view keeps its component alive")

-- Its one property, by index, by name and by name and type code.
t.equal(component:GetCountOfProperties(), 1.0, "one property")
local property = component:GetPropertyAtIndex(0)
t.equal(property:GetName(), "Transform", "its name")
t.equal(component:GetPropertyAtIndex(1), nil, "past the list")
t.equal(component:GetPropertyByName("Transform") == property, true, "by name")
t.equal(component:GetPropertyByName("Transform", m.AbstractProperty_TRANSFORM) == property, true, "by name and type")
t.equal(component:GetPropertyByName("Transform", m.AbstractProperty_VECTOR3), nil, "another type")
local written = m.Transform()
written:Position(7, 8, 9)
t.equal(component:SetPropertyValueByName("Transform", written), true, "set by name")
t.equal(v.text(component:GetTransformPosition()), "7 8 9", "the core set it")
local read = m.Transform()
t.equal(component:GetPropertyValueByName("Transform", read), true, "read by name")
t.equal(v.text(read:Position()), "7 8 9", "into the script's holder")
t.equal(component:SetPropertyValueByName("Transform", 5), false, "a number is no transform")
t.equal(component:GetPropertyValueByName(nil, read), false, "a null name")

-- Which form each Lua value reaches: the probe's component notes what each
-- of its properties was set to.
local group = m.Group(probe.ItemFactory(0))
local set = {
  {5, "Float", true, "Float 5"},
  {"5", "Float", true, "Float 5"},
  {"5", "String", false, ""},
  {"abc", "String", true, "String abc"},
  {true, "Bool", true, "Bool true"},
  {true, "Float", false, ""},
  {7.9, "Int", true, "Int 7"},
  {nil, "Item", true, "Item null"},
  {group, "Item", true, string.format("Item %d", probe.ItemId(group))},
  {v.v3(1, 2, 3), "Vector3", true, "Vector3 1,2,3"},
  {v.v3(1, 2, 3), "Float", false, ""},
  {written, "Transform", true, "Transform 7,8,9"},
}
for _, case in ipairs(set) do
  local gauges = probe.GaugeComponent()
  local what = tostring(case[1]) .. " into " .. case[2]
  t.equal(gauges:SetPropertyValueByName(case[2], case[1]), case[3], what)
  t.equal(probe.LastGauge(), case[4], what .. ": what the core received")
end
local gauges = probe.GaugeComponent()
gauges:SetPropertyValueByName("String", "abc")
gauges:SetPropertyValueByName("Vector3", v.v3(1, 2, 3))
gauges:SetPropertyValueByName("Item", group)
local text, helper, item = m.string(), m.Vector3Helper(), m.Transform()
t.equal(gauges:GetPropertyValueByName("String", text), true, "a string holder")
t.equal(text:c_str(), "abc", "holds the value")
t.equal(gauges:GetPropertyValueByName("Vector3", helper:ToVector3()), true, "a vector holder")
t.equal(helper:GetY(), 2.0, "the helper holds the value")
t.equal(gauges:GetPropertyValueByName("Vector3", text), false, "a string holder for a vector")
t.equal(gauges:GetPropertyValueByName("Item", nil), false, "a nil holder: the pickable form, answered false")
t.equal(gauges:GetPropertyValueByName("Transform", item), true, "a transform holder")

-- A component on an item, from a record naming the core's transform factory.
local function record(bytes)
  local device = m.IODevice()
  device:Open(m.IODevice_WriteOnly)
  device:Write(bytes, #bytes)
  device:Open(m.IODevice_ReadOnly)
  return m.Archive(device)
end
local clsid = "{6D1F4A2C-8B37-4E95-A0C6-3B9E7D5F2A18}"
local owner = m.TransformSceneItem(transforms)
local attached = m.AbstractComponent_Unserialize(owner, record(string.pack("<s4i4i4", clsid, 1, 3)))
t.equal(swig_type(attached), "morvex::AbstractComponent *", "pushed as the base class")
t.equal(attached:GetVersion(), 3.0, "the record's version")
t.equal(attached:GetCurrentVersion(), 1.0, "the class's version")
t.equal(m.AbstractComponent.Unserialize(owner, record(string.pack("<s4i4i4", clsid, 1, 1))) == attached, true,
        "the static is the same function, and the item keeps its one component")
t.equal(attached:GetFactory() ~= nil, true, "made by a factory")
attached:SetPropertyValueByName("Transform", written)
local other = m.TransformSceneItem(transforms)
attached:CloneInto(other)
local clone = m.AbstractComponent_Unserialize(other, record(string.pack("<s4i4i4", clsid, 1, 1)))
local copied = m.Transform()
clone:GetPropertyValueByName("Transform", copied)
t.equal(v.text(copied:Position()), "7 8 9", "cloned into the other item with its values")
local orphan = function() m.TransformComponent():CloneInto(other) end
t.equal(t.failure(orphan), t.where(orphan) .. "AbstractComponent::CloneInto: no factory made this component, so " ..
        string.format("none can make its copy on item %d", probe.ItemId(other)), "a clone without a factory")
local unknown = function() m.AbstractComponent_Unserialize(owner, record(string.pack("<s4", "{none}"))) end
t.equal(t.failure(unknown), t.where(unknown) .. 'AbstractComponent::Unserialize: no component factory with CLSID ' ..
        string.format('"{none}" for item %d', probe.ItemId(owner)), "an unknown CLSID")

-- Lists: the attributes hand out the component's list pointers and store
-- the pointers given; a nil self stores nothing.
local first, second = m.TransformComponent(), m.TransformComponent()
t.equal(first:GetCountOfProperties() + second:GetCountOfProperties(), 2.0, "both maps built")
local own = first.properties_
first.properties_ = second.properties_
first:SetPropertyValueByName("Transform", written)
t.equal(v.text(second:GetTransformPosition()), "7 8 9", "the other component's list reaches its property")
first.properties_ = own
t.equal(first:GetPropertyAtIndex(0) ~= second:GetPropertyAtIndex(0), true, "its own list again")
first.slots_ = nil
t.equal(first:GetSlotCount(), 0.0, "a null slot list reads as empty")
first.slots_ = second.slots_
debug.getregistry().SWIG.AbstractComponent[".set"].slots_(nil, second.slots_)
t.equal(first:GetSlotAtIndex(0), nil, "no slots")
first:GetSlotsByType(m.AbstractProperty_UNDEFINED, first:GetSlots())
t.equal(first:GetSlotCount(), 0.0, "still none")
first:InvokeVoidSlot("None")
first:InvokeVector3Slot("None", v.v3(1, 2, 3))
t.equal(first:GetSlotByName("None"), nil, "no such slot")
t.equal(first:GetFactory(), nil, "a component made by the script has no factory")
t.equal(m.AbstractComponent(first) ~= nil and m.AbstractComponent():GetCountOfProperties(), 0.0, "constructors")

-- Messages, compared whole.
local A = "morvex::AbstractComponent::"
local function message(wrapper, prototypes)
  return "Wrong arguments for overloaded function '" .. wrapper .. "'\n  Possible C/C++ prototypes are:\n    " ..
    table.concat(prototypes, "\n    ") .. "\n"
end
local GET = {"bool &", "int &", "float &", "morvex::Matrix4 &", "morvex::Quaternion &", "morvex::Transform &",
             "morvex::Vector2 &", "morvex::Vector3 &", "morvex::Vector4 &", "std::tstring &", "morvex::SceneItem **",
             "morvex::Mesh **", "morvex::PickableSceneItem **"}
local SET = {"bool", "int", "float", "morvex::Matrix4 const &", "morvex::Quaternion const &",
             "morvex::Transform const &", "morvex::Vector2 const &", "morvex::Vector3 const &",
             "morvex::Vector4 const &", "std::tstring const &", "morvex::SceneItem *", "morvex::Mesh *",
             "morvex::PickableSceneItem *"}
local function forms(name, list)
  local out = {}
  for i, f in ipairs(list) do out[i] = A .. name .. "(char const *," .. f .. ")" end
  return out
end
local function byName(name)
  return {A .. name .. "(std::tstring const &,morvex::AbstractProperty::Type)", A .. name .. "(std::tstring const &)"}
end
local misses = {
  {"AbstractComponent_GetPropertyByName", byName("GetPropertyByName"), function() first:GetPropertyByName() end},
  {"AbstractComponent_GetSlotByName", byName("GetSlotByName"), function() first:GetSlotByName("a", "b") end},
  {"AbstractComponent_GetPropertyValueByName", forms("GetPropertyValueByName", GET),
   function() first:GetPropertyValueByName("Transform") end},
  {"AbstractComponent_GetPropertyValueByName", forms("GetPropertyValueByName", GET),
   function() first:GetPropertyValueByName("Transform", 3) end},
  {"AbstractComponent_SetPropertyValueByName", forms("SetPropertyValueByName", SET),
   function() first:SetPropertyValueByName("Transform", m.string("a")) end},
}
for _, case in ipairs(misses) do
  t.equal(t.failure(case[3]), t.where(case[3]) .. message(case[1], case[2]), case[1])
end
t.equal(t.failure(function() return m.AbstractComponent(1) end),
        message("new_AbstractComponent",
                {A .. "AbstractComponent()", A .. "AbstractComponent(morvex::AbstractComponent const &)"}),
        "new_AbstractComponent")
local slotsNil = function() first:GetSlotsByType(0, nil) end
t.equal(t.failure(slotsNil), t.where(slotsNil) ..
        "Error in morvex::AbstractComponent::GetSlotsByType (arg 3), expected 'morvex::Slots &' got 'nil'",
        "a nil slot list")
t.equal(m.TransformComponent.Unserialize(owner, record(string.pack("<s4i4i4", clsid, 1, 1))) == attached, true,
        "the base's static in the derived class's table")
t.equal(gauges.GetSignalByName, nil, "components have no signals")

-- Lifetime: a script's component is deleted when collected; one that an
-- item holds, handed out borrowed, is not.
do
  local dropped = m.TransformComponent()
  dropped = m.AbstractComponent_Unserialize(owner, record(string.pack("<s4i4i4", clsid, 1, 1)))
end
t.collect()
t.equal(attached:GetVersion(), 1.0, "the item's component lives on")
print("components: all cases pass")
