// Any bytes as a scene file, with every plug-in loaded: a refused file gives
// morvex::Exception; a loaded one saves, loads again and draws a frame.
#include <cstddef>
#include <cstdint>

#include "FuzzKit.h"
#include "SeedScenes.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzkit::LoadPluginsOnce();
  fuzzkit::WriteSeedsIfAsked(*argc, *argv, [](const fuzzkit::SeedSink& sink) {
    fuzzkit::WriteItemScenes(sink);
    fuzzkit::WriteReproducers(sink);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzkit::RunScene(data, size);
  return 0;
}
