// An entity system the core knows: the entityx system of its type first, the
// core's AbstractSystem second.
#pragma once

#include <entityx/System.h>
#include <morvex/AbstractSystem.h>

namespace morvex {

template <class T>
class System : public entityx::System<T>, public AbstractSystem {};

}  // namespace morvex
