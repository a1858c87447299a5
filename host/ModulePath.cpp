#include "ModulePath.h"

#include <climits>
#include <unistd.h>

namespace morvexhost {

std::string ResolveModulePath(const std::string& nameOrPath, const std::string& moduleDirectory) {
  if (nameOrPath.find('/') != std::string::npos) {
    return nameOrPath;
  }
  const std::string suffix = ".so";
  bool hasSuffix = nameOrPath.size() >= suffix.size() &&
                   nameOrPath.compare(nameOrPath.size() - suffix.size(), suffix.size(), suffix) == 0;
  std::string directory = moduleDirectory.empty() ? "." : moduleDirectory;
  if (directory.back() != '/') {
    directory += '/';
  }
  return directory + nameOrPath + (hasSuffix ? "" : suffix);
}

std::string DefaultModuleDirectory() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) {
    return "lib";
  }
  // /proc/self/exe is absolute and free of symbolic links: <prefix>/bin/morvexhost.
  std::string executable(buffer, static_cast<size_t>(length));
  std::string binDirectory = executable.substr(0, executable.rfind('/'));
  size_t slash = binDirectory.rfind('/');
  std::string prefix = slash == std::string::npos ? "" : binDirectory.substr(0, slash);
  return prefix + "/lib";
}

}  // namespace morvexhost
