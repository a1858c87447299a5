// An upright cylinder that a tiled navigation mesh keeps agents out of.
// position is the centre of its base, in the mesh's local space.
#pragma once

#include <morvex/Types.h>

namespace morvex {

struct NavMeshObstacle {
  Vector3 position;
  float radius = 1.0f;
  float height = 2.0f;
};

}  // namespace morvex
