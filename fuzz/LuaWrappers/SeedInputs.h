#pragma once
// The seed inputs of the Lua wrapper fuzz target: one per class that a
// constructor makes, calling every member of it, and the reproducers of the
// faults found so far.

#include "FuzzKit.h"

namespace luafuzz {

void WriteSeeds(const fuzzkit::SeedSink& sink);

}  // namespace luafuzz
