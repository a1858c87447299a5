// Walks an animation's targets in the order they were added; once the
// animation is destroyed it is empty.
#pragma once

#include <morvex/Animation.h>

namespace morvex {

class AnimationTargetIterator {
 public:
  explicit AnimationTargetIterator(Animation* animation);  // null: empty
  AnimationTarget* Next();                                 // past the end: null
  void Reset();
  int Count() const;

 private:
  AnimationLink animation_;
  int next_ = 0;
};

}  // namespace morvex
