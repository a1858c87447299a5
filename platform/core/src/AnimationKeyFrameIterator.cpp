#include <morvex/AnimationKeyFrameIterator.h>

namespace morvex {

AnimationKeyFrameIterator::AnimationKeyFrameIterator(Animation* animation) : animation_(animation) {}

AnimationKeyFrame* AnimationKeyFrameIterator::Next() {
  if (!animation_.get() || next_ >= animation_.get()->GetKeyFrameCount()) return nullptr;
  return animation_.get()->FrameAtIndex(next_++);
}

void AnimationKeyFrameIterator::Reset() { next_ = 0; }

int AnimationKeyFrameIterator::Count() const { return animation_.get() ? animation_.get()->GetKeyFrameCount() : 0; }

}  // namespace morvex
