#include <Dynamics/CharacterControllerComponent.h>

namespace morvex {

CharacterControllerComponent::~CharacterControllerComponent() = default;

}  // namespace morvex
