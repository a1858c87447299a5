#include <morvex/AnimationTarget.h>

namespace morvex {

AnimationTarget::AnimationTarget(SceneItem* item, AbstractProperty* property)
    : sceneItem_(item), sceneItemProperty_(property) {}

AnimationTarget::~AnimationTarget() = default;

}  // namespace morvex
