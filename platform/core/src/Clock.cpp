#include <morvex/Clock.h>

#include <chrono>
#include <utility>

namespace morvex {

namespace {

std::function<double()>& TimeSource() {
  static std::function<double()> source;
  return source;
}

double SteadyMilliseconds() {
  using Clock = std::chrono::steady_clock;
  static const Clock::time_point start = Clock::now();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

double GetCurrentSystemTimeInMilliseconds() {
  const auto& source = TimeSource();
  return source ? source() : SteadyMilliseconds();
}

void SetTimeSourceForTests(std::function<double()> source) { TimeSource() = std::move(source); }

}  // namespace morvex
