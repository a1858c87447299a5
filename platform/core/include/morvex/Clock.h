// The engine clock: monotonic milliseconds since the first reading in the process.
#pragma once

#include <functional>

namespace morvex {

double GetCurrentSystemTimeInMilliseconds();

// Replaces the clock so tests can drive time; an empty function restores the real clock.
void SetTimeSourceForTests(std::function<double()> source);

}  // namespace morvex
