#include <morvex/AnimationGroup.h>

namespace morvex {

AnimationGroup::AnimationGroup(AbstractSceneItemFactory& factory) : BranchSceneItem(factory) {}
AnimationGroup::~AnimationGroup() = default;

void AnimationGroup::ForEachAnimation(const std::function<void(Animation&)>& action) const {
  for (int i = 0; i < GetChildCount(); ++i)
    if (Animation* animation = CastSceneItemToAnimation(GetChildAtIndex(i))) action(*animation);
}

void AnimationGroup::SetDuration(float seconds) {
  duration_ = seconds;
  ForEachAnimation([seconds](Animation& a) { a.SetDuration(seconds); });
}
float AnimationGroup::GetDuration() const { return duration_; }
void AnimationGroup::Start() {
  ForEachAnimation([](Animation& a) { a.Start(); });
}
void AnimationGroup::Stop() {
  ForEachAnimation([](Animation& a) { a.Stop(); });
}
void AnimationGroup::Pause() {
  ForEachAnimation([](Animation& a) { a.Pause(); });
}
void AnimationGroup::Resume() {
  ForEachAnimation([](Animation& a) { a.Resume(); });
}

Animation::PlaybackState AnimationGroup::GetState() const {
  for (int i = 0; i < GetChildCount(); ++i)
    if (Animation* animation = CastSceneItemToAnimation(GetChildAtIndex(i))) return animation->GetState();
  return Animation::PlaybackState_Stopped;
}

// Decided once for the group, so children that disagree end up alike.
void AnimationGroup::ToggleStartStop() { GetState() == Animation::PlaybackState_Started ? Stop() : Start(); }

AnimationGroup* CastSceneItemToAnimationGroup(SceneItem* item) { return dynamic_cast<AnimationGroup*>(item); }

}  // namespace morvex
