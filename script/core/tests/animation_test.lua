-- Animations made by scripts: frames read from records, targets and the
-- iterators over both, playback moving an item's transform over the SDK's
-- frames, the start and stop signals reaching a script's slot, the
-- dispatchers' tried order and messages, attribute writers, and lifetime.
local m = require "morvexscript"
local probe = require "morvexprobe"
local t = require "support"
local v = require "vectors"

local animations, animationGroups, transforms, groups =
  probe.ItemFactory(3), probe.ItemFactory(4), probe.ItemFactory(2), probe.ItemFactory(0)
local sdk = m.SDK_GetInstance()
local renderer = sdk:GetRenderer()

-- An archive to read: a transform frame's record is its time, its flag and
-- the transform's position, orientation (w, x, y, z) and scale.
local function archive(bytes)
  local device = m.IODevice()
  device:Open(m.IODevice_WriteOnly)
  device:Write(bytes, #bytes)
  device:Open(m.IODevice_ReadOnly)
  return m.Archive(device)
end
local function transformFrame(animation, time, x)
  local frame = animation:CreateFrameOfType(m.AbstractProperty_TRANSFORM)
  frame:Serialize(archive(string.pack("<fB" .. string.rep("f", 10), time, 0, x, 0, 0, 1, 0, 0, 0, 1, 1, 1)))
  animation:AddKeyFrame(frame)
  return frame
end
local function x(item)
  return (v.xyz(item:GetTransform():Position()))
end

-- An animation of a transform item's "Transform" from x 0 at 0 s to x 10 at 2 s.
local item = m.TransformSceneItem(transforms)
local animation = m.Animation(animations)
animation:SetDuration(2)
local last = transformFrame(animation, 2, 10)
local first = transformFrame(animation, 0, 0)
local transform = item:GetPropertyByName("Transform")
local target = m.AnimationTarget(item, transform)
animation:AddTarget(target)
t.equal(animation:GetDuration(), 2.0, "duration")
t.equal(animation:FrameAtIndex(0) == first, true, "frames in time order")
t.equal(animation:FrameAtTime(1.5) == first, true, "the frame in effect at 1.5 s")
t.equal(animation:FrameAtTime(-1), nil, "no frame before the first")
t.equal(animation:FrameAtIndex(2), nil, "past the frames")
t.equal(animation:CreateFrameOfType(m.AbstractProperty_BOOL), nil, "a type no frame animates")
t.equal(first:ToString(), "KeyFrame time 0 value 0 0 0 1 0 0 0 1 1 1", "a frame's text")

-- Iterators are owned copies that keep their place; Count and Reset.
local frames = animation:GetNewKeyFrameIterator()
t.equal(swig_type(frames), "morvex::AnimationKeyFrameIterator *", "the iterator's class")
t.equal(frames:Count(), 2.0, "two frames")
t.equal(frames:Next() == first, true, "first")
t.equal(frames:Next() == last, true, "then the last")
t.equal(frames:Next(), nil, "then none")
frames:Reset()
t.equal(frames:Next() == first, true, "from the start again")
local targets = m.AnimationTargetIterator(animation)
t.equal(targets:Count(), 1.0, "one target")
local held = targets:Next()
t.equal(held.sceneItem_ ~= nil and held.sceneItemProperty_ == transform, true, "the target's property")
t.equal(targets:Next(), nil, "one only")
t.equal(animation:GetTargetAtIndex(0) == held, true, "by index, the same target")
local none = animation:GetTargetAtIndex(7)
t.equal(none.sceneItemProperty_, nil, "a bad index: the empty target")

-- Interpolate writes into every target.
animation:Interpolate(0.25, first, last)
t.equal(x(item), 2.5, "a quarter of the way")

-- Playback: the signals reach the script's slots, frame times move the item.
local startCalls, stopCalls = probe.CountingDelegate(), probe.CountingDelegate()
local onStop = m.VoidSlot("Stopped", stopCalls)
animation.animationStopped_:Connect(onStop)
local before = probe.DelegateCalls()
local steps = {
  {"start", function() animation:Start() end, 2.5, m.Animation_PlaybackState_Started},
  {"first frame", function() animation:Render(1000, renderer) end, 0, m.Animation_PlaybackState_Started},
  {"half a second", function() animation:Render(1500, renderer) end, 2.5, m.Animation_PlaybackState_Started},
  {"paused", function() animation:Pause(); animation:Render(1900, renderer) end, 2.5, m.Animation_PlaybackState_Paused},
  {"resumed", function() animation:Resume(); animation:Render(5000, renderer); animation:Render(6000, renderer) end,
   7.5, m.Animation_PlaybackState_Started},
  {"looped", function() animation:Render(7000, renderer) end, 2.5, m.Animation_PlaybackState_Started},
  {"stops at the end",
   function() animation:SetBehaviour(m.Animation_StopOnCompleted); animation:Render(9000, renderer) end,
   10, m.Animation_PlaybackState_Stopped},
}
for _, step in ipairs(steps) do
  step[2]()
  t.equal(x(item), step[3], step[1] .. ": x")
  t.equal(animation:GetState(), step[4], step[1] .. ": state")
end
t.equal(probe.DelegateCalls() - before, 1, "the stop signal reached the slot once")

-- Over the SDK's frames: a started animation in the scene moves its target.
local scene = m.Group(groups)
scene:InsertChildAtIndex(animation)
animation:Start(1.0)
sdk:Update(scene)
t.equal(x(item), 5, "one second in, on the first SDK frame")
animation:Stop()

-- Dispatchers: tried order and what each form passes.
-- Start without a time starts at the beginning; a number, or a string that
-- converts to one, is the position it starts at.
for _, case in ipairs({{{}, 0}, {{1.5}, 7.5}, {{"0.5"}, 2.5}}) do
  animation:Start(table.unpack(case[1]))
  animation:Render(0, renderer)
  t.equal(x(item), case[2], "started with " .. tostring(case[1][1]))
  animation:Stop()
end
t.equal(animation:UseShortestPath(), false, "the reader")
t.equal(animation:UseShortestPath(true), nil, "the writer pushes nothing")
t.equal(animation:UseShortestPath(), true, "written")
animation:SetAnimationType(12.7)
t.equal(animation:GetAnimationType(), 12.0, "the type code truncated")
animation:SetInterpolationMethod(m.Animation_InterpolationMethod_None)
t.equal(animation:GetInterpolationMethod(), 2.0, "interpolation method")
first:SetTime(0.1)
t.equal(first:GetTime(), 0.10000000149011612, "a frame's time in single precision")
first:SetUseExistingValue(true)
t.equal(first:GetUseExistingValue(), true, "the flag")
local group = m.AnimationGroup(animationGroups)
group:UseShortestPath(true)
t.equal(group:UseShortestPath(), true, "the group's flag")

local function message(wrapper, prototypes)
  return "Wrong arguments for overloaded function '" .. wrapper .. "'\n  Possible C/C++ prototypes are:\n    " ..
    table.concat(prototypes, "\n    ") .. "\n"
end
local misses = {
  {"Animation_Start", {"morvex::Animation::Start()", "morvex::Animation::Start(double)"},
   function() animation:Start(1, 2) end},
  {"Animation_UseShortestPath", {"morvex::Animation::UseShortestPath(bool const)",
   "morvex::Animation::UseShortestPath() const"}, function() animation:UseShortestPath(1) end},
  {"AnimationGroup_UseShortestPath", {"morvex::AnimationGroup::UseShortestPath(bool const)",
   "morvex::AnimationGroup::UseShortestPath() const"}, function() group:UseShortestPath("yes") end},
}
for _, case in ipairs(misses) do
  t.equal(t.failure(case[3]), t.where(case[3]) .. message(case[1], case[2]), case[1])
end
t.equal(t.failure(function() return m.TargetSerialiser(1) end),
        message("new_TargetSerialiser",
                {"morvex::TargetSerialiser::TargetSerialiser(morvex::Animation &,int,std::tstring const &)",
                 "morvex::TargetSerialiser::TargetSerialiser(morvex::TargetSerialiser const &)"}),
        "new_TargetSerialiser")

-- Signals: the start signal is a bare handle, the stop signal a full object;
-- neither takes the other's kind, nor nil.
t.equal(getmetatable(animation.animationStarted_), nil, "the start signal has no members")
t.equal(animation.animationStopped_.Emit ~= nil, true, "the stop signal has its class's members")
local otherAnimation = m.Animation(animations)
otherAnimation.animationStopped_ = animation.animationStopped_
before = probe.DelegateCalls()
otherAnimation:Start()
otherAnimation:Stop()
t.equal(probe.DelegateCalls() - before, 1, "the assigned signal took the slots")
otherAnimation.animationStarted_ = group.animationStarted_
local DOUBLE_SIGNAL = "morvex::TypedSceneItemSignal< double > *|morvex::doubleSignalForSceneItem *"
local wrongs = {
  {function() animation.animationStopped_ = animation.animationStarted_ end,
   "Error in Animation_animationStopped__set (arg 2), expected 'morvex::VoidSignalForSceneItem *' got '" ..
   DOUBLE_SIGNAL .. "'"},
  {function() animation.animationStarted_ = animation.animationStopped_ end,
   "Error in Animation_animationStarted__set (arg 2), expected '" .. DOUBLE_SIGNAL ..
   "' got 'morvex::VoidSignalForSceneItem *'"},
  {function() animation.animationStarted_ = nil end,
   "Error in morvex::Animation::animationStarted_ (arg 2), expected 'morvex::doubleSignalForSceneItem *' got 'nil'"},
  {function() target.sceneItem_ = nil end,
   "Error in morvex::AnimationTarget::sceneItem_ (arg 2), expected 'morvex::RCPtr< morvex::SceneItem > *' got 'nil'"},
}
for _, case in ipairs(wrongs) do
  t.equal(t.failure(case[1]), case[2], case[2])
end
t.equal(target.sceneItem_ ~= nil, true, "the refused writes left the member")

-- Targets: the counted reference moves with RCPtr's assignment.
local second = m.TransformSceneItem(transforms)
local secondTarget = m.AnimationTarget(second, nil)
local held1, held2 = item:ReferenceCount(), second:ReferenceCount()
secondTarget.sceneItem_ = target.sceneItem_
t.equal(item:ReferenceCount(), held1 + 1, "the first target's item gained a reference")
t.equal(second:ReferenceCount(), held2 - 1, "the item held before was released")

-- A property made by the script and given to a target is no longer Lua's:
-- collecting the script's value deletes nothing, and the test frees it.
do
  secondTarget.sceneItemProperty_ = m.FilePathProperty("Given")
end
t.collect()
t.equal(secondTarget.sceneItemProperty_:GetName(), "Given", "the target's property outlives the script's value")
probe.DeleteProperty(secondTarget.sceneItemProperty_)
secondTarget.sceneItemProperty_ = transform
t.equal(secondTarget.sceneItemProperty_ == transform, true, "stored")
secondTarget.sceneItemProperty_ = nil
t.equal(secondTarget.sceneItemProperty_, nil, "nil stores a null property")

-- Lifetime: an animation in the scene survives collection; a dropped one is
-- freed once nothing of it is left: its frames and iterators keep it alive.
local keptId, droppedId, walker, chained
do
  local kept, dropped = m.Animation(animations), m.Animation(animations)
  keptId, droppedId = probe.ItemId(kept), probe.ItemId(dropped)
  scene:InsertChildAtIndex(kept)
  dropped:AddKeyFrame(dropped:CreateFrameOfType(m.AbstractProperty_FLOAT))
  walker = dropped:GetNewKeyFrameIterator()
  chained = m.Animation(animations):CreateFrameOfType(m.AbstractProperty_VECTOR3)
end
t.collect()
t.equal(probe.TimesDestroyed(keptId), 0, "held by the scene: alive")
t.equal(m.CastSceneItemToAnimation(scene:GetChildAtIndex(1)):GetDuration(), 1.0, "and working")
t.equal(probe.TimesDestroyed(droppedId), 0, "its iterator keeps the dropped one")
local frame = walker:Next()
walker = nil
t.collect()
t.equal(probe.TimesDestroyed(droppedId), 0, "and so does the frame it handed out")
frame:SetTime(3)
t.equal(frame:GetTime(), 3.0, "the frame is still usable")
chained:SetTime(2)
t.equal(chained:GetTime(), 2.0, "a frame of an animation made in the same expression")
frame, chained = nil, nil
t.collect()
t.equal(probe.TimesDestroyed(droppedId), 1, "held by nothing: freed once")
local task = m.TargetSerialiser(m.Animation(animations), 0, "Transform")
t.collect()
t.equal(swig_type(m.TargetSerialiser(task)), "morvex::TargetSerialiser *", "a task and its copy")
print("animation: all cases pass")
