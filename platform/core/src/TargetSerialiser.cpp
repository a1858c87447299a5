#include <morvex/TargetSerialiser.h>

namespace morvex {

TargetSerialiser::TargetSerialiser(Animation& animation, int targetIndex, const tstring& propertyName)
    : animation_(&animation), targetIndex_(targetIndex), propertyName_(propertyName) {}

TargetSerialiser::TargetSerialiser(const TargetSerialiser&) = default;
TargetSerialiser::~TargetSerialiser() = default;

void TargetSerialiser::DoTask(SceneSerialiser& serialiser) {
  if (Animation* animation = animation_.get()) animation->ResolveSavedTarget(serialiser, targetIndex_, propertyName_);
}

}  // namespace morvex
