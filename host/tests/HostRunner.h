#pragma once
// Runs the morvexhost program built beside the tests (MORVEX_HOST_EXE).

#include <string>
#include <vector>

struct HostOutcome {
  int status = -1;
  std::string output;  // stdout and stderr together
};

HostOutcome RunHost(const std::vector<std::string>& arguments);
