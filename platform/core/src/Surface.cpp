#include <morvex/Surface.h>

namespace morvex {

Surface::~Surface() = default;

}  // namespace morvex
