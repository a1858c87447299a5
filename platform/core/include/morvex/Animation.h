// A timed animation of item properties; this stand-in keeps its settings and
// its playback state.
#pragma once

#include <morvex/SceneItem.h>

namespace morvex {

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

  void SetDuration(float seconds);
  float GetDuration() const;
  void SetInterpolationMethod(InterpolationMethod method);
  InterpolationMethod GetInterpolationMethod() const;
  void SetBehaviour(Behaviour behaviour);
  Behaviour GetBehaviour() const;

  void Start();
  void Stop();
  void Pause();   // only a started animation pauses
  void Resume();  // only a paused animation resumes
  PlaybackState GetState() const;
  void ToggleStartStop();

 private:
  float duration_ = 1.0f;
  InterpolationMethod interpolation_ = InterpolationMethod_Linear;
  Behaviour behaviour_ = Loop;
  PlaybackState state_ = PlaybackState_Stopped;
};

Animation* CastSceneItemToAnimation(SceneItem*);  // another class: null

}  // namespace morvex
