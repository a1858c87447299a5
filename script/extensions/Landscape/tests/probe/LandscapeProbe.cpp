#include "LandscapeProbe.h"

#include <morvex/SDK.h>
#include <morvex/SceneItemFactoryManager.h>
#include <morvex/SceneItemPluginManager.h>

#include <dlfcn.h>

#include <deque>
#include <memory>

namespace landscapescripttest {

namespace {

std::deque<std::unique_ptr<morvex::Buffer>> buffers;
std::deque<std::unique_ptr<std::vector<std::vector<float>>>> rows;

std::string OwnFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&LoadLandscape), &info) || !info.dli_fname) return ".";
  const std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

morvex::Vector3 Point(float x, float y, float z) { return morvex::Vector3(x, y, z); }

float Y(const morvex::Vector3& v) { return v.y; }

morvex::Buffer* HeightBuffer(int width, int height, int bytes, int value) {
  std::vector<unsigned char> data;
  for (int i = 0; i < width * height; ++i) {
    for (int b = 0; b < bytes; ++b) data.push_back(static_cast<unsigned char>((value >> (8 * b)) & 0xFF));
  }
  buffers.push_back(std::make_unique<morvex::Buffer>(data.data(), static_cast<int>(data.size())));
  return buffers.back().get();
}

std::vector<std::vector<float>>* HeightRows(int width, int height, float value) {
  rows.push_back(std::make_unique<std::vector<std::vector<float>>>(height, std::vector<float>(width, value)));
  return rows.back().get();
}

bool LoadLandscape() {
  return morvex::SDK::GetInstance().GetSceneItemPluginManager()->Load(OwnFolder() + "/ext_Landscape.so");
}

morvex::AbstractSceneItemFactory* Factory(const std::string& typeName) {
  morvex::SceneItemFactoryManager& factories = morvex::SDK::GetInstance().GetFactoryManager();
  for (int i = 0; i < factories.Count(); ++i) {
    morvex::AbstractSceneItemFactory* factory = factories.ItemAtIndex(i);
    if (factory && factory->GetTypeName() == typeName) return factory;
  }
  return nullptr;
}

}  // namespace landscapescripttest
