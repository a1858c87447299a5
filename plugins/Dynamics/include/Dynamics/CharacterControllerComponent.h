// A component kept for scenes and bindings that name it; it has no behaviour
// and no factory.
#pragma once

#include <Dynamics/DynamicsExport.h>
#include <morvex/AbstractComponent.h>

namespace morvex {

class MORVEX_DYNAMICS_API CharacterControllerComponent : public AbstractComponent {
 public:
  CharacterControllerComponent() = default;
  CharacterControllerComponent(const CharacterControllerComponent&) = default;
  CharacterControllerComponent& operator=(const CharacterControllerComponent&) = default;
  ~CharacterControllerComponent() override;
};

}  // namespace morvex
