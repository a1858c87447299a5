-- Lights, materials and render state: enumerations passed unchecked, colour
-- views, the light's refusals as a class without bases, and the messages.
local m = require "morvexscript"
local t = require "support"
local v = require "vectors"
local v3, text = v.v3, v.text

local function v4(x, y, z, w)
  local h = m.Vector4Helper()
  h:Init(x, y, z, w)
  return h, h:ToVector4()
end

local light = m.Light(v.factory(m.SceneItemType_Light))
local material = m.Material(v.factory(m.SceneItemType_Material))
local state = m.StateAttribute(v.factory(m.SceneItemType_StateAttribute) or v.factory(m.SceneItemType_Group))
local blend = m.BlendFunction(v.factory(m.SceneItemType_BlendFunction))
local color = m.Color(v.factory(m.SceneItemType_Color))
local clear = m.ClearColor(v.factory(m.SceneItemType_ClearColor))
local group = m.Group(v.factory(m.SceneItemType_Group))

-- Enumerations cross as numbers, truncated and passed on unchecked.
light:SetLightType(m.Light_Spotlight)
t.equal(light:GetLightType(), 2.0, "a spotlight")
t.equal(m.Light.Positional, m.Light_Positional, "class and module constants agree")
light:SetLightType(99)
t.equal(light:GetLightType(), 99.0, "a value outside the list reaches the core unchanged")
blend:SetSourceFactor(7.9)
t.equal(blend:GetSourceFactor(), m.BlendFunction_OneMinusSourceAlpha, "7.9 passes 7")
blend:SetDestinationFactor(m.BlendFunction.SourceAlphaSaturate)
t.equal(blend:GetDestinationFactor(), 10.0, "the last factor")
state:SetStateValue(0)
t.equal(state:GetStateValue(), m.StateAttribute_StateValue_ENABLED, "0 is ENABLED")
state:SetStateValue(m.StateAttribute.StateValue_DISABLED)
t.equal(state:GetStateValue(), 1.0, "DISABLED")
state:SetStateType(m.StateAttribute_StateType_POLYGON_OFFSET_POINT)
t.equal(state:GetStateType(), 9.0, "the last state type")

-- The light's own members; its vectors are views of its fields.
light:SetOn(false)
light:ToggleOnOff()
t.equal(light:GetOn(), true, "toggled on")
light:SetLightId(3.9)
t.equal(light:GetLightId(), 3.0, "an id truncated")
local holder, ambient = v4(0.5, 0.25, 1, 1)
light:SetAmbient(ambient)
local view = light:GetAmbient()
holder:Init(0, 0, 0, 0)
t.equal(swig_type(view), "glm::vec4 *|morvex::Vector4 *", "a vec4 view")
light:SetPosition(v3(1, 2, 3))
t.equal(text(light:GetPosition()), "1 2 3", "the position")
light:SetSpotlightExponent(0.1)
t.equal(light:GetSpotlightExponent(), 0.10000000149011612, "a float widened")
t.equal(type(light:SeperateSpecularColour()), "boolean", "the getter form")
t.equal(select("#", light:SeperateSpecularColour(true)), 0, "the setter form returns nothing")
t.equal(light:SeperateSpecularColour(), true, "and set it")

-- A light has no bases in Lua: no item members, refused as an item.
t.equal(light.GetInstanceName, nil, "no SceneItem member")
t.equal(light.GetIsVisible, nil, "no PickableSceneItem member")
t.equal(group.GetLightType, nil, "and the other way round")

-- Colours: the view shows a later SetColor.
local _, red = v4(1, 0, 0, 1)
clear:SetColor(red)
local shown = clear:GetColor()
local _, blue = v4(0, 0, 1, 1)
clear:SetColor(blue)
t.equal(swig_equals(shown, clear:GetColor()), true, "the same field")
color:SetColor(v3(0.5, 0.5, 0.5))
t.equal(text(color:GetColor()), "0.5 0.5 0.5", "an RGB colour")

-- Materials.
t.equal(material:GetShader(), nil, "no shader")
material:SetShader(nil)
t.equal(material:GetShader(), nil, "cleared by nil")
material:SetDiffuseTextureName(42)
t.equal(material:GetDiffuseTextureName(), "42", "a number passes its text")
material:SetDiffuseTextureName("a\0b")
t.equal(material:GetDiffuseTextureName(), "a\0b", "all the bytes")
t.equal(swig_type(material:GetDiffuseTexture()), "TextureInstance *", "a class-less texture")
material:SetIsTransparent(true)
t.equal(material:GetIsTransparent(), true, "transparent")
group:InsertChildAtIndex(material)
group:InsertChildAtIndex(state)
t.equal(group:GetChildCount(), 2.0, "a material and a state attribute are items")

local SEPERATE = "Wrong arguments for overloaded function 'Light_SeperateSpecularColour'\n" ..
  "  Possible C/C++ prototypes are:\n" ..
  "    morvex::Light::SeperateSpecularColour() const\n" ..
  "    morvex::Light::SeperateSpecularColour(bool const)\n"
local cases = {
  { "a number for the flag", function() light:SeperateSpecularColour(1) end, SEPERATE },
  { "three arguments", function() light:SeperateSpecularColour(true, true) end, SEPERATE },
  { "SetOn given a number", function() light:SetOn(1) end,
    "Error in morvex::Light::SetOn (arg 2), expected 'bool const' got 'number'" },
  { "count", function() light:SetSpotlightExponent() end,
    "Error in morvex::Light::SetSpotlightExponent expected 2..2 args, got 1" },
  { "a light where an item is expected", function() group:Contains(light) end,
    "Error in BranchSceneItem_Contains (arg 2), expected 'morvex::SceneItem *' got 'morvex::Light *'" },
  { "a light to a cast", function() m.CastSceneItemToMaterial(light) end,
    "Error in CastSceneItemToMaterial (arg 1), expected 'morvex::SceneItem *' got 'morvex::Light *'" },
  { "a vec4 for an RGB colour", function() color:SetColor(blue) end,
    "Error in Color_SetColor (arg 2), expected 'glm::vec3 *|morvex::Vector3 *' got 'glm::vec4 *|morvex::Vector4 *'" },
  { "a vec3 for an ambient colour", function() light:SetAmbient(v3(0, 0, 0)) end,
    "Error in Light_SetAmbient (arg 2), expected 'glm::vec4 *|morvex::Vector4 *' got 'glm::vec3 *|morvex::Vector3 *'" },
  { "a factor that is no number", function() blend:SetSourceFactor("one") end,
    "Error in morvex::BlendFunction::SetSourceFactor (arg 2), expected 'morvex::BlendFunction::Factor' got 'string'" },
  { "a table for a texture name", function() material:SetDiffuseTextureName({}) end,
    "Error in morvex::Material::SetDiffuseTextureName (arg 2), expected 'std::tstring const &' got 'table'" },
}
for _, case in ipairs(cases) do
  t.equal(t.failure(case[2]), t.where(case[2]) .. case[3], case[1])
end
t.equal(t.failure(function() light.positionChanged_ = nil end),
  "Error in morvex::Light::positionChanged_ (arg 2), expected 'morvex::Vector3SignalForSceneItem *' got 'nil'",
  "the signal setter refuses nil")
local setters = getmetatable(light)[".set"]
t.equal(select("#", setters.positionChanged_(nil, light.positionChanged_)), 0, "a nil self does nothing")
local other = m.Light(v.factory(m.SceneItemType_Light))
other.positionChanged_ = light.positionChanged_
t.equal(swig_type(other.positionChanged_), "morvex::TypedSceneItemSignal< Vector3 const & > *|" ..
  "morvex::TypedSceneItemSignal< morvex::Vector3 const & > *|morvex::Vector3SignalForSceneItem *", "a class-less signal")
print("render state: all cases pass")
