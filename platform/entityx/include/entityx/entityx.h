// The entity-component kit: entities, components, events and systems.
#pragma once

#include <entityx/Entity.h>
#include <entityx/Event.h>
#include <entityx/System.h>
