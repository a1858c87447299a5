// Height data with its grid parameters: width, height and bit depth (int32
// each), height and block scale (floats), a mode byte, six query points
// (floats), then the samples. Mode bit 0 reads the samples from a file
// through the terrain's data path, otherwise from a buffer. A grid that
// loads answers height, point and line queries, saves its record and draws
// a frame.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <Landscape/Terrain.h>
#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/RCObject.h>
#include <morvex/SDK.h>

#include "FuzzKit.h"

namespace {

const char* const TerrainClsid = "{6ad841aa-026d-403e-8d24-180e6333a120}";
constexpr size_t HeaderBytes = 3 * 4 + 2 * 4 + 1 + 6 * 3 * 4;

std::string DataPath() { return "/tmp/morvex_fuzz_terrain_" + std::to_string(::getpid()) + ".raw"; }

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  template <class T>
  T Next() {
    T value{};
    if (at + sizeof(T) <= size) std::memcpy(&value, data + at, sizeof(T));
    at += sizeof(T);
    return value;
  }
};

void PutHeader(fuzzkit::Bytes& out, int32_t width, int32_t height, int32_t bits, float hs, float bs, uint8_t mode) {
  fuzzkit::PutInt32(out, width);
  fuzzkit::PutInt32(out, height);
  fuzzkit::PutInt32(out, bits);
  fuzzkit::PutFloat(out, hs);
  fuzzkit::PutFloat(out, bs);
  out.push_back(mode);
  const float points[6][3] = {{0, 0, 0}, {0.5f, 10, 0.5f}, {-1, 5, -1}, {1, -5, 1}, {-1e20f, 0, 0}, {-2e20f, 0, 0}};
  for (const auto& p : points)
    for (float v : p) fuzzkit::PutFloat(out, v);
}

void WriteSeeds(const fuzzkit::SeedSink& sink) {
  const struct {
    const char* name;
    int width, height, bits;
    float hs, bs;
    uint8_t mode;
  } grids[] = {{"grid_3x3_8bit", 3, 3, 8, 2, 1, 0},        {"grid_4x2_16bit", 4, 2, 16, 1, 0.5f, 0},
               {"grid_2x2_32bit_file", 2, 2, 32, 3, 2, 1}, {"grid_5x5_8bit_file", 5, 5, 8, -1, 4, 1},
               {"grid_too_small", 1, 1, 8, 1, 1, 0},       {"grid_huge", 60000, 60000, 8, 1, 1, 1}};
  for (const auto& g : grids) {
    fuzzkit::Bytes seed;
    PutHeader(seed, g.width, g.height, g.bits, g.hs, g.bs, g.mode);
    const long long samples = static_cast<long long>(g.width) * g.height;
    if (samples <= 64) {
      for (long long i = 0; i < samples * (g.bits / 8); ++i) seed.push_back(static_cast<unsigned char>(i * 37));
    }
    sink(g.name, seed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzkit::LoadPluginsOnce();
  fuzzkit::WriteSeedsIfAsked(*argc, *argv, WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  const int32_t width = in.Next<int32_t>(), height = in.Next<int32_t>(), bits = in.Next<int32_t>();
  const float heightScale = in.Next<float>(), blockScale = in.Next<float>();
  const uint8_t mode = in.Next<uint8_t>();
  morvex::Vector3 points[6];
  for (morvex::Vector3& p : points) p = {in.Next<float>(), in.Next<float>(), in.Next<float>()};
  const size_t dataAt = size < HeaderBytes ? size : HeaderBytes;

  morvex::SDK& sdk = morvex::SDK::GetInstance();
  morvex::RCPtr<morvex::SceneItem> item(sdk.CreateSceneItem(TerrainClsid));
  auto* terrain = dynamic_cast<morvex::Terrain*>(item.get());
  if (terrain == nullptr) std::abort();
  terrain->SetCachesMesh(false);
  terrain->SetWidth(width);
  terrain->SetHeight(height);
  terrain->SetBitsPerPixel(bits);
  terrain->SetHeightScale(heightScale);
  terrain->SetBlockScale(blockScale);
  try {
    if (mode & 1) {
      const std::string path = DataPath();
      {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + dataAt), static_cast<std::streamsize>(size - dataAt));
      }
      terrain->SetFilename(path);
      terrain->Load();
      std::remove(path.c_str());
    } else {
      terrain->Load(morvex::Buffer(data + dataAt, static_cast<int>(size - dataAt)));
    }
  } catch (const morvex::Exception&) {
    fuzzkit::CleanUp();
    return 0;
  }
  for (const morvex::Vector3& p : points) {
    (void)terrain->GetHeightAt(p);
    morvex::Vector3 adjusted = p;
    terrain->AdjustPoint(adjusted);
  }
  for (int i = 0; i + 1 < 6; i += 2) {
    morvex::Vector3 hit;
    (void)terrain->LineTest(points[i], points[i + 1], hit);
  }
  (void)terrain->GetBoundedObject();
  {
    morvex::Buffer saved;
    saved.Open(morvex::IODevice::WriteOnly);
    morvex::Archive archive(saved);
    terrain->Serialize(archive);
  }
  terrain->SetFilename("");
  sdk.Update(*terrain, 16.0);
  item = nullptr;
  fuzzkit::CleanUp();
  return 0;
}
