#include <morvex/IMouseListener.h>

#include <morvex/SDK.h>

namespace morvex {

IMouseListener::~IMouseListener() { SDK::ListenerDestroyed(this, nullptr, nullptr); }

}  // namespace morvex
