#pragma once
// What the fuzz targets share: the plug-ins loaded once, each input's scene
// run through load, save, load again and one frame, the SDK left clean for
// the next input, and the seed writer behind `--write-seeds <dir>`.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace morvex {
class SceneItem;
}

namespace fuzzkit {

using Bytes = std::vector<unsigned char>;

// Loads every plug-in built beside the fuzzer (lib/ next to bin/) and
// silences the engine's reports on standard error, which would flood the
// fuzzer's output. Returns the CLSIDs of the core's own factories, listed
// before the plug-ins registered theirs.
std::vector<std::string> LoadPluginsOnce();

// The scene's whole life: loads the bytes as a scene file; a file refused
// with morvex::Exception ends the input. A loaded scene must save, the saved
// bytes must load again, and that scene draws one frame. Anything else
// (another exception, a refused reload) aborts as a finding.
void RunScene(const unsigned char* data, size_t size);

// The folder of the loadable modules built beside the fuzzer (lib/ next to
// bin/).
std::string LibDirectory();

// Sends the engine's reports on standard error to a sink that CleanUp
// empties, so that they do not flood the fuzzer's output.
void SilenceReports();

// Releases what an input left in the SDK's registries.
void CleanUp();

// The bytes of a scene file whose root is `root`.
Bytes SaveScene(const morvex::SceneItem& root);

// Takes one seed: a file name and its bytes.
using SeedSink = std::function<void(const std::string&, const Bytes&)>;

// When the arguments hold `--write-seeds <dir>`, writes the seeds that
// `write` gives into dir and exits.
void WriteSeedsIfAsked(int argc, char** argv, const std::function<void(const SeedSink&)>& write);

// Little-endian record pieces for hand-made reproducers.
void PutInt32(Bytes& out, int32_t value);
void PutFloat(Bytes& out, float value);
void PutString(Bytes& out, const std::string& text);

}  // namespace fuzzkit
