#include <morvex/IWindowListener.h>

#include <morvex/SDK.h>

namespace morvex {

IWindowListener::~IWindowListener() { SDK::ListenerDestroyed(nullptr, nullptr, this); }

}  // namespace morvex
