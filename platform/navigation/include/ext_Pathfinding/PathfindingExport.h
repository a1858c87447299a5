// The navigation classes keep default visibility wherever their members are
// defined, so a module built with hidden visibility that defines some of
// them (the maps) exports those definitions too.
#pragma once

#define MORVEX_PATHFINDING_API __attribute__((visibility("default")))
