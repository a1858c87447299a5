#pragma once
// Where the host finds a module given on its command line.

#include <string>

namespace morvexhost {

// A path (anything with a '/') is used as given; a bare name is the file
// NAME.so (".so" added unless present) in the module directory.
std::string ResolveModulePath(const std::string& nameOrPath, const std::string& moduleDirectory);

// The lib directory beside the running executable's bin directory
// (build/lib for build/bin/morvexhost).
std::string DefaultModuleDirectory();

}  // namespace morvexhost
