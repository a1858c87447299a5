// The record of one plug-in item: the first byte picks the item's factory
// among those the plug-ins registered, the rest is the record after its
// header (versions, id, name, flags, components, the item's own fields,
// children) and the scene's system records. The scene then goes through
// load, save, load again and one frame. The factory order follows the
// plug-ins, so the seeds are written again (--write-seeds) when it changes.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <morvex/Exception.h>
#include <morvex/RCObject.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemFactoryManager.h>

#include "FuzzKit.h"

namespace {

std::vector<morvex::AbstractSceneItemFactory*>& PluginFactories() {
  static std::vector<morvex::AbstractSceneItemFactory*> factories;
  return factories;
}

// Version, then the type and CLSID that pick the factory.
size_t HeaderSize(const std::string& clsid) { return 8 + 4 + 4 + clsid.size(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const std::vector<std::string> core = fuzzkit::LoadPluginsOnce();
  morvex::SceneItemFactoryManager& factories = morvex::SDK::GetInstance().GetFactoryManager();
  for (int i = 0; i < factories.Count(); ++i) {
    morvex::AbstractSceneItemFactory* factory = factories.ItemAtIndex(i);
    if (std::find(core.begin(), core.end(), factory->GetCLSID()) == core.end()) PluginFactories().push_back(factory);
  }
  fuzzkit::WriteSeedsIfAsked(*argc, *argv, [](const fuzzkit::SeedSink& sink) {
    morvex::SDK& sdk = morvex::SDK::GetInstance();
    for (size_t i = 0; i < PluginFactories().size(); ++i) {
      morvex::AbstractSceneItemFactory* factory = PluginFactories()[i];
      morvex::RCPtr<morvex::SceneItem> item(sdk.CreateSceneItem(factory->GetType(), "", factory->GetCLSID()));
      if (!item) continue;
      // A child under a branch item shows the fuzzer how records nest.
      if (item->GetIsBranch()) {
        if (morvex::SceneItem* child = sdk.CreateSceneItem(morvex::SceneItemType::Group)) {
          item->InsertChildAtIndex(*child, -1);
          if (child->GetParent() == nullptr) child->Destroy();
        }
      }
      fuzzkit::Bytes scene;
      try {
        scene = fuzzkit::SaveScene(*item);
      } catch (const morvex::Exception&) {
        continue;
      }
      fuzzkit::Bytes seed{static_cast<unsigned char>(i)};
      seed.insert(seed.end(), scene.begin() + static_cast<long>(HeaderSize(factory->GetCLSID())), scene.end());
      std::string name = factory->GetTypeName();
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      sink("record_" + name, seed);
    }
    fuzzkit::CleanUp();
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || PluginFactories().empty()) return 0;
  morvex::AbstractSceneItemFactory* factory = PluginFactories()[data[0] % PluginFactories().size()];
  fuzzkit::Bytes scene;
  fuzzkit::PutInt32(scene, 1);
  fuzzkit::PutInt32(scene, 0);
  fuzzkit::PutInt32(scene, static_cast<int32_t>(factory->GetType()));
  fuzzkit::PutString(scene, factory->GetCLSID());
  scene.insert(scene.end(), data + 1, data + size);
  fuzzkit::RunScene(scene.data(), scene.size());
  return 0;
}
