#include "HostOptions.h"

#include <morvex/Exception.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace morvexhost {

namespace {

const char* const kSourceFile = "host/HostOptions";

int ParseCount(const std::string& option, const std::string& text, int low, int high) {
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || value < low || value > high) {
    MORVEX_THROW("option " + option + " needs a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", got '" + text + "'");
  }
  return static_cast<int>(value);
}

}  // namespace

std::string HostUsage() {
  return "usage: morvexhost [--width N] [--height N] [--renderer NAME|PATH] [--plugin NAME|PATH]...\n"
         "                  [--frames N] [--output FILE.png] [--sample]\n"
         "A NAME is looked up as NAME.so in the build's lib directory; a PATH (with a '/') is used as given.\n";
}

HostOptions ParseHostOptions(const std::vector<std::string>& arguments) {
  HostOptions options;
  const std::map<std::string, std::function<void(const std::string&)>> valued = {
      {"--width", [&](const std::string& v) { options.width = ParseCount("--width", v, 1, 16384); }},
      {"--height", [&](const std::string& v) { options.height = ParseCount("--height", v, 1, 16384); }},
      {"--frames", [&](const std::string& v) { options.frames = ParseCount("--frames", v, 1, 1000000); }},
      {"--renderer", [&](const std::string& v) { options.renderer = v; }},
      {"--plugin", [&](const std::string& v) { options.plugins.push_back(v); }},
      {"--output", [&](const std::string& v) { options.output = v; }},
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--sample") {
      options.sample = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      options.help = true;
      continue;
    }
    std::string name = argument, value;
    bool inlineValue = false;
    size_t equals = argument.find('=');
    if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      inlineValue = true;
    }
    auto option = valued.find(name);
    if (option == valued.end()) {
      MORVEX_THROW("unknown argument '" + argument + "'");
    }
    if (!inlineValue) {
      if (i + 1 >= arguments.size()) {
        MORVEX_THROW("option " + name + " needs a value");
      }
      value = arguments[++i];
    }
    if (value.empty()) {
      MORVEX_THROW("option " + name + " needs a value");
    }
    option->second(value);
  }
  return options;
}

}  // namespace morvexhost
