// Walks an animation's key frames in time order; once the animation is
// destroyed it is empty.
#pragma once

#include <morvex/Animation.h>

namespace morvex {

class AnimationKeyFrameIterator {
 public:
  explicit AnimationKeyFrameIterator(Animation* animation);  // null: empty
  AnimationKeyFrame* Next();                                 // past the end: null
  void Reset();
  int Count() const;

 private:
  AnimationLink animation_;
  int next_ = 0;
};

}  // namespace morvex
