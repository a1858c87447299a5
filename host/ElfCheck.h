#pragma once
// Checks a module file before the dynamic loader maps it: a truncated or
// foreign file would otherwise crash the loader instead of failing.

#include <string>

namespace morvexhost {

// Throws morvex::Exception "Cannot load <kind> module \"<path>\": <reason>"
// unless the file is a regular ELF shared object of this machine's class,
// byte order and architecture whose size covers its loadable segments.
void CheckLoadableModule(const std::string& path, const std::string& kind);

}  // namespace morvexhost
