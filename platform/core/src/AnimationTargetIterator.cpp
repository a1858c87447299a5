#include <morvex/AnimationTargetIterator.h>

namespace morvex {

AnimationTargetIterator::AnimationTargetIterator(Animation* animation) : animation_(animation) {}

AnimationTarget* AnimationTargetIterator::Next() {
  if (!animation_.get() || next_ >= animation_.get()->GetTargetCount()) return nullptr;
  return &animation_.get()->GetTargetAtIndex(next_++);
}

void AnimationTargetIterator::Reset() { next_ = 0; }

int AnimationTargetIterator::Count() const { return animation_.get() ? animation_.get()->GetTargetCount() : 0; }

}  // namespace morvex
