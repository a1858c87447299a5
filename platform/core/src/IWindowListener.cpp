#include <morvex/IWindowListener.h>

namespace morvex {

IWindowListener::~IWindowListener() = default;

}  // namespace morvex
