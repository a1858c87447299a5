// A branch that plays its child animations together: each call forwards to
// every child that is an Animation, and the group's own signals tell when
// the group starts and stops.
#pragma once

#include <morvex/Animation.h>
#include <morvex/BranchSceneItem.h>

#include <functional>

namespace morvex {

class AnimationGroup : public BranchSceneItem {
 public:
  explicit AnimationGroup(AbstractSceneItemFactory&);
  ~AnimationGroup() override;

  void SetDuration(float seconds);
  float GetDuration() const;
  void SetInterpolationMethod(const Animation::InterpolationMethod method);
  Animation::InterpolationMethod GetInterpolationMethod() const;
  void UseShortestPath(const bool use);
  bool UseShortestPath() const;
  void Start();  // emits animationStarted_ with 0
  void Stop();   // emits animationStopped_
  void Pause();
  void Resume();
  // The state of the first child animation; stopped when there is none.
  Animation::PlaybackState GetState() const;
  void ToggleStartStop();

  void ExtendPropertyMap() override;  // "Duration"
  void ExtendSignalMap() override;    // the two signals below
  void ExtendSlotMap() override;

  doubleSignalForSceneItem animationStarted_;
  VoidSignalForSceneItem animationStopped_;

 private:
  void ForEachAnimation(const std::function<void(Animation&)>& action) const;

  float duration_ = 1.0f;
  Animation::InterpolationMethod interpolation_ = Animation::InterpolationMethod_Linear;
  bool shortestPath_ = false;
};

AnimationGroup* CastSceneItemToAnimationGroup(SceneItem*);  // another class: null

}  // namespace morvex
