#include <morvex/IKeyboardListener.h>

#include <morvex/SDK.h>

namespace morvex {

IKeyboardListener::~IKeyboardListener() { SDK::ListenerDestroyed(nullptr, this, nullptr); }

}  // namespace morvex
