// A branch that plays its child animations together: each call forwards to
// every child that is an Animation.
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
  void Start();
  void Stop();
  void Pause();
  void Resume();
  // The state of the first child animation; stopped when there is none.
  Animation::PlaybackState GetState() const;
  void ToggleStartStop();

 private:
  void ForEachAnimation(const std::function<void(Animation&)>& action) const;

  float duration_ = 1.0f;
};

AnimationGroup* CastSceneItemToAnimationGroup(SceneItem*);  // another class: null

}  // namespace morvex
