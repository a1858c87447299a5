#pragma once
// Seed scenes the SDK itself makes and saves (every item a factory hands
// out, nested trees), and the hand-made files that once broke loading,
// saving or the first frame.

#include <functional>
#include <string>

#include "FuzzKit.h"

namespace fuzzkit {

// One scene per registered factory whose item saves, and one holding all.
void WriteItemScenes(const SeedSink& sink);

// The reproducers: a light of type 13, an id of 0x7ffffffe, groups nested
// past the depth limit, a plane of 60000 x 60000 segments and a torus of
// 2e9 x 2e9.
void WriteReproducers(const SeedSink& sink);

// A scene file of `depth` nested groups.
Bytes NestedGroups(int depth);

}  // namespace fuzzkit
