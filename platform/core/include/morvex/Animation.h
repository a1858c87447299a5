// A timed animation of item properties: key frames of one value type,
// targets (an item's property each), a duration, an interpolation method, a
// behaviour at the end, and a playback state that Render advances with the
// frame clock, writing the value between the frames around the position into
// every target.
#pragma once

#include <memory>
#include <vector>

#include <morvex/AnimationKeyFrame.h>
#include <morvex/AnimationTarget.h>
#include <morvex/SceneItem.h>
#include <morvex/Signal.h>

namespace morvex {

class AnimationKeyFrameIterator;
class AnimationTargetIterator;

class Animation;

// A pointer to an animation that turns null when the animation is destroyed,
// so iterators and tasks that scripts keep never reach a dead one.
class AnimationLink {
 public:
  explicit AnimationLink(Animation* animation);
  AnimationLink(const AnimationLink&);
  AnimationLink& operator=(const AnimationLink&);
  ~AnimationLink();
  Animation* get() const { return animation_; }

 private:
  friend class Animation;
  void Watch();
  void Unwatch();
  Animation* animation_;
};

class Animation : public SceneItem {
 public:
  // Fixed underlying types: scripts pass any number through unchecked.
  enum PlaybackState : int { PlaybackState_Started, PlaybackState_Stopped, PlaybackState_Paused };
  enum InterpolationMethod : int {
    InterpolationMethod_Linear,
    InterpolationMethod_Spherical,
    InterpolationMethod_None
  };
  enum Behaviour : int { Loop, StopOnCompleted };

  explicit Animation(AbstractSceneItemFactory&);
  ~Animation() override;

  // The item record, the settings, the frames and the targets (saved item id
  // and property name, pointed at their items once the scene is loaded).
  void Serialize(Archive&) override;
  void OnSceneItemsLoaded(SceneSerialiser&) override;

  void SetAnimationType(const AbstractProperty::Type& type);
  const AbstractProperty::Type& GetAnimationType() const;
  void SetDuration(float seconds);
  float GetDuration() const;

  // Frames: the animation owns every frame it made, added or not, until it
  // is destroyed; a removed frame stays valid and may be added again.
  AnimationKeyFrame* CreateFrameOfType(AbstractProperty::Type type);  // a type no frame animates: null
  // Null, or a frame already added: nothing. A frame made by another
  // animation: morvex::Exception (that animation deletes it).
  void AddKeyFrame(AnimationKeyFrame* frame);
  void RemoveKeyFrame(AnimationKeyFrame* frame);  // not added: nothing
  AnimationKeyFrameIterator GetNewKeyFrameIterator() const;
  int GetKeyFrameCount() const;
  AnimationKeyFrame* FrameAtIndex(int index);  // in time order; bad index: null
  AnimationKeyFrame* FrameAtTime(float time);  // the last frame at or before the time; none: null

  // Targets are copies of the ones given, so a caller's target may go away.
  // A removed target stays valid while the animation lives.
  void AddTarget(AnimationTarget* target);     // null: nothing
  void RemoveTarget(AnimationTarget* target);  // this one, or the first with its item and property
  void RemoveTargets();
  AnimationTargetIterator GetNewTargetIterator() const;
  int GetTargetCount() const;
  AnimationTarget& GetTargetAtIndex(int index);  // bad index: an empty target shared by all
  // Points a loaded target at the item saved under its id and at that
  // item's property of the name; an unknown id or index: nothing.
  void ResolveSavedTarget(SceneSerialiser&, int index, const tstring& propertyName);

  // Starts from the beginning, or from a position in seconds; frames that use
  // the existing value take the first target's value now. Emits
  // animationStarted_ with the position.
  void Start();
  void Start(double position);
  void Stop();    // emits animationStopped_ when it was playing or paused
  void Pause();   // only a started animation pauses
  void Resume();  // only a paused animation resumes, without counting the pause
  PlaybackState GetState() const;
  void ToggleStartStop();
  double GetPosition() const;  // seconds into the animation

  void SetInterpolationMethod(const InterpolationMethod method);
  InterpolationMethod GetInterpolationMethod() const;
  // Rotations go the short way round (the second one negated when the two
  // point apart).
  void UseShortestPath(const bool use);
  bool UseShortestPath() const;
  void SetBehaviour(Behaviour behaviour);
  Behaviour GetBehaviour() const;

  // Writes the value at t between the two frames (0 at `from`, 1 at `to`)
  // into every target; a null frame stands for the other one.
  virtual void Interpolate(float t, AnimationKeyFrame* from, AnimationKeyFrame* to);
  // Advances a started animation by the time since the last frame
  // (milliseconds, as the SDK passes it) and writes its targets.
  void Render(double timeMs, IRenderer&) override;
  // Targets on items of the first list move to the item at the same index of the second.
  virtual void ResolveReferences(const SceneItems& from, const SceneItems& to);
  void ExtendPropertyMap() override;  // "Duration"
  void ExtendSignalMap() override;    // the two signals below
  void ExtendSlotMap() override;

  doubleSignalForSceneItem animationStarted_;
  VoidSignalForSceneItem animationStopped_;

 private:
  void SortFrames() const;
  void ApplyAt(double position);

  AbstractProperty::Type animationType_ = AbstractProperty::UNDEFINED;
  float duration_ = 1.0f;
  InterpolationMethod interpolation_ = InterpolationMethod_Linear;
  Behaviour behaviour_ = Loop;
  bool shortestPath_ = false;
  PlaybackState state_ = PlaybackState_Stopped;
  double position_ = 0.0;
  double lastTime_ = 0.0;
  bool hasLastTime_ = false;

  std::vector<std::unique_ptr<AnimationKeyFrame>> ownedFrames_;
  mutable std::vector<AnimationKeyFrame*> frames_;  // sorted by time when read
  std::vector<std::unique_ptr<AnimationTarget>> targets_;
  std::vector<std::unique_ptr<AnimationTarget>> removedTargets_;
  struct SavedTarget {
    int itemId;
    tstring propertyName;
  };
  std::vector<SavedTarget> savedTargets_;  // of the last load, by target index
  friend class AnimationLink;
  std::vector<AnimationLink*> links_;
};

Animation* CastSceneItemToAnimation(SceneItem*);  // another class: null

}  // namespace morvex
