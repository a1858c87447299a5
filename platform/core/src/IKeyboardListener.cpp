#include <morvex/IKeyboardListener.h>

namespace morvex {

IKeyboardListener::~IKeyboardListener() = default;

}  // namespace morvex
