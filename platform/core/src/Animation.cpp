#include <morvex/Animation.h>

namespace morvex {

Animation::Animation(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
Animation::~Animation() = default;

void Animation::SetDuration(float seconds) { duration_ = seconds; }
float Animation::GetDuration() const { return duration_; }
void Animation::SetInterpolationMethod(InterpolationMethod method) { interpolation_ = method; }
Animation::InterpolationMethod Animation::GetInterpolationMethod() const { return interpolation_; }
void Animation::SetBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
Animation::Behaviour Animation::GetBehaviour() const { return behaviour_; }

void Animation::Start() { state_ = PlaybackState_Started; }
void Animation::Stop() { state_ = PlaybackState_Stopped; }
void Animation::Pause() {
  if (state_ == PlaybackState_Started) state_ = PlaybackState_Paused;
}
void Animation::Resume() {
  if (state_ == PlaybackState_Paused) state_ = PlaybackState_Started;
}
Animation::PlaybackState Animation::GetState() const { return state_; }
void Animation::ToggleStartStop() { state_ == PlaybackState_Started ? Stop() : Start(); }

Animation* CastSceneItemToAnimation(SceneItem* item) { return dynamic_cast<Animation*>(item); }

}  // namespace morvex
