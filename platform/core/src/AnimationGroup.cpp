#include <morvex/AnimationGroup.h>

namespace morvex {

AnimationGroup::AnimationGroup(AbstractSceneItemFactory& factory)
    : BranchSceneItem(factory),
      animationStarted_("AnimationStarted", true),
      animationStopped_("AnimationStopped", true) {
  animationStarted_.SetSceneItem(*this);
  animationStopped_.SetSceneItem(*this);
}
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
void AnimationGroup::SetInterpolationMethod(const Animation::InterpolationMethod method) {
  interpolation_ = method;
  ForEachAnimation([method](Animation& a) { a.SetInterpolationMethod(method); });
}
Animation::InterpolationMethod AnimationGroup::GetInterpolationMethod() const { return interpolation_; }
void AnimationGroup::UseShortestPath(const bool use) {
  shortestPath_ = use;
  ForEachAnimation([use](Animation& a) { a.UseShortestPath(use); });
}
bool AnimationGroup::UseShortestPath() const { return shortestPath_; }
void AnimationGroup::Start() {
  ForEachAnimation([](Animation& a) { a.Start(); });
  animationStarted_.Emit(0.0);
}
void AnimationGroup::Stop() {
  ForEachAnimation([](Animation& a) { a.Stop(); });
  animationStopped_.Emit();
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

void AnimationGroup::ExtendPropertyMap() {
  BranchSceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<float>("Duration", Delegate0<float>(this, &AnimationGroup::GetDuration),
                                                  Delegate1<float, void>(this, &AnimationGroup::SetDuration)));
}

void AnimationGroup::ExtendSignalMap() {
  BranchSceneItem::ExtendSignalMap();
  if (!signals_) return;
  signals_->push_back(&animationStarted_);
  signals_->push_back(&animationStopped_);
}

void AnimationGroup::ExtendSlotMap() { BranchSceneItem::ExtendSlotMap(); }

AnimationGroup* CastSceneItemToAnimationGroup(SceneItem* item) { return dynamic_cast<AnimationGroup*>(item); }

}  // namespace morvex
