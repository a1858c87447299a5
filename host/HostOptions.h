#pragma once
// The host's command line: window size, the renderer and plug-in modules to
// load, how many frames to run and where to write the last one.

#include <string>
#include <vector>

namespace morvexhost {

struct HostOptions {
  int width = 640;
  int height = 480;
  std::string renderer;              // name or path; empty: the SDK's null renderer
  std::vector<std::string> plugins;  // names or paths, loaded in this order
  int frames = 1;
  std::string output;   // PNG of the last frame; empty: none written
  bool sample = false;  // build the sample scene instead of an empty one
  bool help = false;
};

// Accepts "--name value" and "--name=value". Throws morvex::Exception naming
// the offending argument for unknown options, missing or malformed values.
HostOptions ParseHostOptions(const std::vector<std::string>& arguments);
std::string HostUsage();

}  // namespace morvexhost
