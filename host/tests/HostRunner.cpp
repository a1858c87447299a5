#include "HostRunner.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

}  // namespace

HostOutcome RunHost(const std::vector<std::string>& arguments) {
  HostOutcome outcome;
  const char* host = std::getenv("MORVEX_HOST_EXE");
  if (!host) {
    ADD_FAILURE() << "MORVEX_HOST_EXE is not set";
    return outcome;
  }
  std::string command = Quote(host);
  for (const std::string& argument : arguments) {
    command += " " + Quote(argument);
  }
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return outcome;
  }
  char buffer[4096];
  size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    outcome.output.append(buffer, read);
  }
  int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}
