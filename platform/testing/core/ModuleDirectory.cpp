#include "ModuleDirectory.h"

#include <cstdlib>

namespace morvex::testing {

std::string ModuleDirectory() {
  const char* dir = std::getenv("MORVEX_LIB_DIR");
  return dir != nullptr && *dir != '\0' ? dir : ".";
}

std::string ModulePath(const std::string& name) { return ModuleDirectory() + "/" + name + ".so"; }

}  // namespace morvex::testing
