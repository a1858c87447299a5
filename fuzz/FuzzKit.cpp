#include "FuzzKit.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/MeshManager.h>
#include <morvex/RCObject.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneSerialiser.h>

namespace fuzzkit {

namespace {

morvex::SceneItem* Load(const unsigned char* data, size_t size) {
  morvex::Buffer buffer(data, static_cast<int>(size));
  morvex::Archive archive(buffer);
  morvex::SceneSerialiser serialiser;
  return serialiser.LoadScene(archive);
}

int& FirstInputId() {
  static int first = 1;
  return first;
}

std::ostringstream& Sink() {
  static std::ostringstream sink;
  return sink;
}

[[noreturn]] void Finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

}  // namespace

std::string LibDirectory() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "lib";
  std::string executable(buffer, static_cast<size_t>(length));
  const std::string bin = executable.substr(0, executable.rfind('/'));
  return bin.substr(0, bin.rfind('/')) + "/lib";
}

void SilenceReports() { std::cerr.rdbuf(Sink().rdbuf()); }

std::vector<std::string> LoadPluginsOnce() {
  static std::vector<std::string> core;
  static bool loaded = false;
  if (loaded) return core;
  loaded = true;
  SilenceReports();
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  morvex::SceneItemFactoryManager& factories = sdk.GetFactoryManager();
  for (int i = 0; i < factories.Count(); ++i) core.push_back(factories.ItemAtIndex(i)->GetCLSID());
  morvex::SDK::Settings settings;
  const std::string lib = LibDirectory();
  for (const char* name : {"Geometry", "ext_Landscape", "ext_Dynamics"}) {
    const std::string path = lib + "/" + name + ".so";
    if (::access(path.c_str(), R_OK) == 0) settings.pluginModules.push_back(path);
  }
  sdk.Initialise(settings);
  // Ids of the items made from here on are handed out again after each
  // input, so a file holding the largest id spends the ids of one input only.
  morvex::RCPtr<morvex::SceneItem> probe(sdk.CreateSceneItem(morvex::SceneItemType::Group));
  FirstInputId() = probe->GetId();
  return core;
}

void CleanUp() {
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  sdk.SetScene(nullptr);
  morvex::MeshManager::GetInstance().ResetForTests();
  morvex::SceneItem::SetNextIdForTests(FirstInputId());
  // Reports went to the sink; keep it from growing across inputs.
  Sink().str("");
}

Bytes SaveScene(const morvex::SceneItem& root) {
  morvex::Buffer buffer;
  buffer.Open(morvex::IODevice::WriteOnly);
  {
    morvex::Archive archive(buffer);
    morvex::SceneSerialiser().SaveScene(root, archive);
  }
  const unsigned char* bytes = buffer.GetData();
  return bytes == nullptr ? Bytes() : Bytes(bytes, bytes + buffer.Size());
}

void RunScene(const unsigned char* data, size_t size) {
  if (size > static_cast<size_t>(INT_MAX)) return;
  morvex::RCPtr<morvex::SceneItem> first;
  try {
    first = Load(data, size);
  } catch (const morvex::Exception&) {
    CleanUp();
    return;
  }
  if (!first) Finding("a scene loaded without a root");
  Bytes saved;
  try {
    saved = SaveScene(*first);
  } catch (const morvex::Exception& e) {
    Finding(std::string("a loaded scene does not save: ") + e.what());
  }
  first = nullptr;
  morvex::SceneItem::SetNextIdForTests(FirstInputId());
  morvex::RCPtr<morvex::SceneItem> second;
  try {
    second = Load(saved.data(), saved.size());
  } catch (const morvex::Exception& e) {
    Finding(std::string("a saved scene does not load again: ") + e.what());
  }
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  sdk.SetScene(second.get());
  sdk.Update(*second, 16.0);
  sdk.SetScene(nullptr);
  second = nullptr;
  CleanUp();
}

void WriteSeedsIfAsked(int argc, char** argv, const std::function<void(const SeedSink&)>& write) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--write-seeds") != 0) continue;
    const std::string dir = argv[i + 1];
    int written = 0;
    write([&](const std::string& name, const Bytes& bytes) {
      std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) Finding("cannot write the seed " + dir + "/" + name);
      ++written;
    });
    std::printf("%d seeds written to %s\n", written, dir.c_str());
    std::exit(0);
  }
}

void PutInt32(Bytes& out, int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

void PutFloat(Bytes& out, float value) {
  int32_t bits;
  std::memcpy(&bits, &value, 4);
  PutInt32(out, bits);
}

void PutString(Bytes& out, const std::string& text) {
  PutInt32(out, static_cast<int32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace fuzzkit
