// Every function and method the engine's Lua modules expose, called with
// random argument counts and values (their own results among them), with
// frequent full collections: any input may raise Lua errors, none may
// crash, trip a sanitizer or leak. Each input runs in a fresh Lua state on
// a freshly reset core.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <CoreTest.h>

#include "FuzzKit.h"
#include "SeedInputs.h"
#include "WrapperSession.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzkit::SilenceReports();
  luafuzz::LoadModulesOnce();
  fuzzkit::WriteSeedsIfAsked(*argc, *argv, luafuzz::WriteSeeds);
  // `--list-callables`: what the inputs call, to audit the exclusions.
  for (int i = 1; i < *argc; ++i) {
    if (std::strcmp((*argv)[i], "--list-callables") != 0) continue;
    luafuzz::WrapperSession session;
    for (const std::string& name : session.Names()) std::printf("%s\n", name.c_str());
    for (const auto& [type, members] : session.Classes())
      std::printf("class %s: %zu members\n", type.c_str(), members.size());
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    luafuzz::WrapperSession session;
    session.Run(data, size);
  }
  morvex::testing::ResetCore();
  fuzzkit::CleanUp();
  return 0;
}
