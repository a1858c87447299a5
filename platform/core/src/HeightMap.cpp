#include <morvex/HeightMap.h>

namespace morvex {

HeightMap::~HeightMap() = default;

}  // namespace morvex
