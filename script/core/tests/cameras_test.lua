-- Cameras: their bases and where members are found, the arc-ball's refusals
-- as a class with the listener bases only, views of the camera's fields,
-- values carried from one camera to another, listener calls reaching the
-- cameras through the SDK, a script-made camera kept by a scene, and the
-- messages.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"
local v = require "vectors"
local v3, text = v.v3, v.text

local sdk = m.SDK_GetInstance()
local renderer = sdk:GetRenderer()
local cameraFactory = v.factory(m.SceneItemType_Camera)
local camera = m.Camera(cameraFactory)
local walker = m.FirstPersonCamera(v.factory(m.SceneItemType_FirstPersonCamera))
local simple = m.SimpleCamera(cameraFactory)
local ball = m.ArcBall(cameraFactory)

local function v4(x, y, z, w)
  local h = m.Vector4Helper()
  h:Init(x, y, z, w)
  return h:ToVector4()
end

-- Bases as registered, in order: the listener parts in each class's own order.
local function bases(object)
  local names = {}
  for _, base in ipairs(getmetatable(object)[".bases"]) do
    names[#names + 1] = base[".type"]
  end
  return table.concat(names, ",")
end
local expectedBases = {
  { camera, "BranchSceneItem,IWindowListener" },
  { walker, "Camera,IMouseListener,IKeyboardListener" },
  { simple, "Camera,IKeyboardListener,IMouseListener" },
  { ball, "IMouseListener,IKeyboardListener" },
}
for _, case in ipairs(expectedBases) do
  t.equal(bases(case[1]), case[2], swig_type(case[1]) .. " bases")
end

-- Lookup: own methods, then the bases depth first, so a camera's own
-- listener members come before its interfaces'. The arc-ball reaches its own
-- and its listeners' members only.
local function method(class, name)
  return getmetatable(m[class])[".instance"][".fn"][name]
end
local found = {
  { walker, "SetPosition", "Camera" },
  { simple, "GetChildCount", "BranchSceneItem" },
  { simple, "OnSize", "Camera" },
  { walker, "OnKeyDown", "FirstPersonCamera" },
  { walker, "Release", "SceneItem" },
  { ball, "OnSize", "ArcBall" },
}
for _, case in ipairs(found) do
  local name = swig_type(case[1]) .. " " .. case[2]
  t.equal(type(case[1][case[2]]), "function", name)
  t.equal(case[1][case[2]] == method(case[3], case[2]), true, name .. " is " .. case[3] .. "'s")
end
for _, name in ipairs({ "SetPosition", "GetInstanceName", "Release", "activated_" }) do
  t.equal(ball[name], nil, "no " .. name .. " on an arc-ball")
end

-- Virtual members run the object's own override, also when the wrapper is
-- a base's: the item's listener flags answer for the camera they are called on.
local flags = {
  { "SceneItem", "GetIsCamera", walker, true },
  { "SceneItem", "GetIsMouseListener", walker, true },
  { "SceneItem", "GetIsKeyboardListener", simple, true },
  { "SceneItem", "GetIsMouseListener", camera, false },
  { "Camera", "GetIsWindowListener", simple, true },
  { "ArcBall", "GetIsKeyboardListener", ball, true },
}
for _, case in ipairs(flags) do
  t.equal(method(case[1], case[2])(case[3]), case[4], swig_type(case[3]) .. " " .. case[1] .. "." .. case[2])
end

-- A position view shows the camera's field, also after a later set.
camera:SetPosition(v3(1, 2, 3))
local position = camera:GetPosition()
t.equal(swig_type(position), "glm::vec3 *|morvex::Vector3 *", "a vec3 view")
camera:SetPosition(v3(4, 5, 6))
t.equal(text(position), "4 5 6", "the view reads the new position")
local orphan = m.Camera(cameraFactory)
orphan:SetPosition(v3(-1, -2, -3))
local orphanPosition = orphan:GetPosition()
orphan = nil
t.collect()
t.equal(text(orphanPosition), "-1 -2 -3", "a view keeps its dropped camera alive")
orphanPosition = nil
walker:SetPosition(v3(7, 8, 9))
t.equal(text(walker:GetPosition()), "7 8 9", "set through the base on a walker")
t.equal(swig_type(camera:GetLocalMatrix()), "glm::mat4 *|morvex::Matrix4 *", "a mat4 view")
walker:SetLocalMatrix(camera:GetLocalMatrix())
t.equal(text(walker:GetPosition()), "4 5 6", "the view matrix carries the position along")

-- Numbers, flags and the simple camera's mode.
camera:SetNearClipPlane(0.1)
t.equal(camera:GetNearClipPlane(), 0.10000000149011612, "a float widened")
camera:SetFieldOfView("30")
t.equal(camera:GetFieldOfView(), 30.0, "a string that converts")
camera:SetActive(true)
t.equal(camera:GetActive(), true, "active")
camera:SetActive(false)
t.equal(camera:GetActive(), false, "and not")
-- The mode passes unchecked, so a value outside the two names reaches the
-- core as it is.
local modes = {
  { 1.9, 1.0 }, { -0.5, 0.0 }, { 99, 99.0 }, { -3.7, -3.0 }, { m.SimpleCamera.Rotate, 1.0 }, { m.SimpleCamera_Pan, 0.0 },
}
for _, case in ipairs(modes) do
  simple:SetMode(case[1])
  t.equal(simple:GetMode(), case[2], "mode given " .. case[1])
end
simple:ActivateRotateMode()
t.equal(simple:GetMode(), m.SimpleCamera_Rotate, "rotate mode")
t.equal(m.SimpleCamera.Pan, 0.0, "the class constant")
ball:SetStep(0.25)
t.equal(ball:GetStep(), 0.25, "the step")

-- The picking type has no Lua class: a copy that one camera gives and
-- another takes.
local picking = camera:GetPickingType()
t.equal(swig_type(picking), "morvex::Picker::Type *", "a class-less picking type")
t.equal(getmetatable(picking), nil, "without metatable")
walker:SetPickingType(picking)
t.equal(swig_type(walker:GetPickingType()), "morvex::Picker::Type *", "carried to another camera")
t.equal(swig_equals(camera:GetPickingType(), picking), false, "each read is a new copy")

-- The frustum is a borrowed view: collecting it leaves the camera's own.
local frustum = camera:GetFrustum()
t.equal(swig_type(frustum), "morvex::Frustum *", "the frustum")
frustum:SetDrawFrustum(true)
frustum = nil
t.collect()
t.equal(camera:GetFrustum():GetDrawFrustum(), true, "the camera's frustum survived collection")

-- Signal attributes are views of the camera's members; assigning copies.
t.equal(swig_type(camera.activated_), "morvex::VoidSignalForSceneItem *", "a void signal")
t.equal(swig_equals(camera.activated_, camera.activated_), true, "two reads view one member")
walker.activated_ = camera.activated_
t.equal(swig_equals(walker.activated_, camera.activated_), false, "copied into the walker's own member")
local V3SIGNAL = "morvex::TypedSceneItemSignal< Vector3 const & > *|" ..
  "morvex::TypedSceneItemSignal< morvex::Vector3 const & > *|morvex::Vector3SignalForSceneItem *"
t.equal(swig_type(camera.viewDirectionChanged_), V3SIGNAL, "a class-less vector signal")
simple.positionChanged_ = camera.positionChanged_
t.equal(getmetatable(simple.positionChanged_), nil, "no method can be called on it")
local setters, getters = getmetatable(camera)[".set"], getmetatable(camera)[".get"]
t.equal(select("#", setters.activated_(nil, camera.activated_)), 0, "a nil self makes a setter do nothing")

-- Listener calls reach each camera through the SDK, as the part the SDK
-- expects (the window and keyboard parts of a walker are not its start).
walker:SetPosition(v3(0, 0, 0))
walker:SetLookAt(v3(0, 0, -10))
walker:SetUp(v3(0, 1, 0))
walker:SetSpeed(10)
sdk:AddKeyboardListener(walker)
sdk:AddWindowListener(walker)
local function frame(cam, time)
  cam:Render(time, renderer)
  cam:RenderPost(time, renderer)
end
frame(walker, 1000)
sdk:OnKeyDown(m.Keyboard_W)
frame(walker, 1500)
sdk:OnKeyUp(m.Keyboard_W)
t.equal(text(walker:GetPosition()), "0 0 -5", "a key through the SDK walks the camera")
sdk:OnKeyDown(m.Keyboard_W)
sdk:OnActiveStateChanged(false)
frame(walker, 2000)
t.equal(text(walker:GetPosition()), "0 0 -5", "the window going inactive through the SDK drops the held key")
sdk:OnKeyUp(m.Keyboard_W)
sdk:OnActiveStateChanged(true)

-- An arc-ball's item members are reached through the item it is cast from.
local orbitItem = probe.ItemFactory(5):Create()
orbitItem:AddRef()
local orbit, eye = m.CastSceneItemToArcBall(orbitItem), m.CastSceneItemToCamera(orbitItem)
eye:SetPosition(v3(0, 0, 10))
eye:SetLookAt(v3(1, 0, 0))
orbit:SetStep(0.5)
sdk:AddMouseListener(orbit)
sdk:OnMouseButtonDown(m.Mouse_LEFT)
sdk:OnMouseMove(m.Mouse_LEFT, 0, 0)
sdk:OnMouseMove(m.Mouse_LEFT, 180, 0)
sdk:OnMouseButtonUp(m.Mouse_LEFT)
orbit:UpdateViewpoint(0, renderer)
t.equal(text(eye:GetPosition()), "-9 0 -1", "a drag through the SDK turns the arc-ball a quarter round")
orbitItem:Release()

-- A script-made camera handed to a scene outlives its userdata; released by
-- the scene, it is destroyed once.
local group = m.Group(v.factory(m.SceneItemType_Group))
local kept = m.FirstPersonCamera(v.factory(m.SceneItemType_FirstPersonCamera))
kept:SetSpeed(3)
local keptId = probe.ItemId(kept)
group:InsertChildAtIndex(kept)
kept = nil
t.collect()
t.equal(probe.TimesDestroyed(keptId), 0, "kept by the scene")
local child = group:GetChildAtIndex(0)
t.equal(m.CastSceneItemToFirstPersonCamera(child):GetSpeed(), 3.0, "still the same camera")
group:RemoveChild(child, true)
t.equal(probe.TimesDestroyed(keptId), 1, "destroyed when the scene lets it go")
local dropped = m.SimpleCamera(cameraFactory)
local droppedId = probe.ItemId(dropped)
dropped = nil
t.collect()
t.equal(probe.TimesDestroyed(droppedId), 1, "a camera nobody holds is destroyed by collection")

local cases = {
  { "count", function() camera:SetNearClipPlane() end,
    "Error in morvex::Camera::SetNearClipPlane expected 2..2 args, got 1" },
  { "a number for a flag", function() camera:SetActive(1) end,
    "Error in morvex::Camera::SetActive (arg 2), expected 'bool' got 'number'" },
  { "nil self", function() camera.GetActive(nil) end,
    "Error in morvex::Camera::GetActive (arg 1), expected 'morvex::Camera const *' got 'nil'" },
  { "nil self of a getter", function() getters.activated_(nil) end,
    "Error in morvex::Camera::activated_ (arg 1), expected 'morvex::Camera *' got 'nil'" },
  { "a vec4 for a position", function() camera:SetPosition(v4(0, 0, 0, 1)) end,
    "Error in Camera_SetPosition (arg 2), expected 'glm::vec3 *|morvex::Vector3 *' got 'glm::vec4 *|morvex::Vector4 *'" },
  { "an arc-ball as a camera", function() camera.SetPosition(ball, v3(0, 0, 0)) end,
    "Error in Camera_SetPosition (arg 1), expected 'morvex::Camera *' got 'morvex::ArcBall *'" },
  { "an arc-ball as an item", function() group:Contains(ball) end,
    "Error in BranchSceneItem_Contains (arg 2), expected 'morvex::SceneItem *' got 'morvex::ArcBall *'" },
  { "an arc-ball to a cast", function() m.CastSceneItemToCamera(ball) end,
    "Error in CastSceneItemToCamera (arg 1), expected 'morvex::SceneItem *' got 'morvex::ArcBall *'" },
  { "an arc-ball as a window listener", function() sdk:AddWindowListener(ball) end,
    "Error in SDK_AddWindowListener (arg 2), expected 'morvex::IWindowListener *' got 'morvex::ArcBall *'" },
  { "a number for a picking type", function() camera:SetPickingType(0) end,
    "Error in morvex::Camera::SetPickingType (arg 2), expected 'morvex::Picker::Type' got 'number'" },
  { "nil for a picking type", function() camera:SetPickingType(nil) end,
    "Error in morvex::Camera::SetPickingType (arg 2), expected 'morvex::Picker::Type' got 'nil'" },
  { "a vector for a picking type", function() camera:SetPickingType(v3(0, 0, 0)) end,
    "Error in Camera_SetPickingType (arg 2), expected 'morvex::Picker::Type *' got 'glm::vec3 *|morvex::Vector3 *'" },
  { "a word for a mode", function() simple:SetMode("pan") end,
    "Error in morvex::SimpleCamera::SetMode (arg 2), expected 'morvex::SimpleCamera::Mode' got 'string'" },
  { "a mouse move short of a coordinate", function() walker:OnMouseMove(m.Mouse_LEFT, 1) end,
    "Error in morvex::FirstPersonCamera::OnMouseMove expected 4..4 args, got 3" },
  { "a table for a coordinate", function() walker:OnMouseMove(m.Mouse_LEFT, 1, {}) end,
    "Error in morvex::FirstPersonCamera::OnMouseMove (arg 4), expected 'int const' got 'table'" },
  { "a boolean for a key", function() simple:OnKeyDown(true) end,
    "Error in morvex::SimpleCamera::OnKeyDown (arg 2), expected 'morvex::Keyboard::Key const' got 'boolean'" },
  { "a word for a height", function() ball:OnSize(1, "tall") end,
    "Error in morvex::ArcBall::OnSize (arg 3), expected 'int' got 'string'" },
  { "nil for a renderer", function() camera:Render(0, nil) end,
    "Error in morvex::Camera::Render (arg 3), expected 'morvex::IRenderer &' got 'nil'" },
  { "a camera for a renderer", function() ball:UpdateViewpoint(0, camera) end,
    "Error in ArcBall_UpdateViewpoint (arg 3), expected 'morvex::IRenderer *' got 'morvex::Camera *'" },
  { "nil for an archive", function() walker:Serialize(nil) end,
    "Error in morvex::FirstPersonCamera::Serialize (arg 2), expected 'morvex::Archive &' got 'nil'" },
  { "a vector signal is no signal", function() camera:OnSignalConnectedToSlot(camera.positionChanged_) end,
    "Error in Camera_OnSignalConnectedToSlot (arg 2), expected 'morvex::AbstractSignal *' got '" .. V3SIGNAL .. "'" },
}
for _, case in ipairs(cases) do
  t.equal(t.failure(case[2]), t.where(case[2]) .. case[3], case[1])
end
t.equal(text(camera:GetPosition()), "4 5 6", "a refused call changed nothing")

-- Through an assignment the setter is called by the binding: no location.
local assignments = {
  { "nil for a void signal", function() camera.activated_ = nil end,
    "Error in morvex::Camera::activated_ (arg 2), expected 'morvex::VoidSignalForSceneItem *' got 'nil'" },
  { "nil for a vector signal", function() camera.viewDirectionChanged_ = nil end,
    "Error in morvex::Camera::viewDirectionChanged_ (arg 2), expected 'morvex::Vector3SignalForSceneItem *' got 'nil'" },
  { "a number for a signal", function() camera.activated_ = 5 end,
    "Error in morvex::Camera::activated_ (arg 2), expected 'morvex::VoidSignalForSceneItem *' got 'number'" },
  { "a void signal for a vector signal", function() camera.positionChanged_ = camera.activated_ end,
    "Error in Camera_positionChanged__set (arg 2), expected '" .. V3SIGNAL .. "' got 'morvex::VoidSignalForSceneItem *'" },
}
for _, case in ipairs(assignments) do
  t.equal(t.failure(case[2]), case[3], case[1])
end
print("cameras: all cases pass")
