#include <morvex/IMouseListener.h>

namespace morvex {

IMouseListener::~IMouseListener() = default;

}  // namespace morvex
