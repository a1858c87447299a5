// Where a test finds the build's modules: the folder CTest names in
// MORVEX_LIB_DIR.
#pragma once

#include <string>

namespace morvex::testing {

// MORVEX_LIB_DIR; "." when the test runs outside CTest.
std::string ModuleDirectory();

// The module file NAME.so in that folder.
std::string ModulePath(const std::string& name);

}  // namespace morvex::testing
