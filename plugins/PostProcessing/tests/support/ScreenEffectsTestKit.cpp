#include "ScreenEffectsTestKit.h"

#include <morvex/Archive.h>
#include <morvex/IODevice.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace screeneffectstest {

const char* const kPostProcessId = "{064153e8-3c73-45cc-a486-ea354e795ee8}";

morvex::RCPtr<morvex::PostProcess> MakePostProcess() {
  morvex::SceneItem* item = morvex::SDK::GetInstance().CreateSceneItem(kPostProcessId);
  auto* effect = dynamic_cast<morvex::PostProcess*>(item);
  EXPECT_NE(effect, nullptr) << "no PostProcess factory registered";
  return morvex::RCPtr<morvex::PostProcess>(effect);
}

void RegisterLocalFactory() {
  static morvex::SceneItemFactory<morvex::PostProcess> factory(morvex::SceneItemType::Extension, kPostProcessId,
                                                               "PostProcess", "PostProcessing",
                                                               morvex::AbstractSceneItemFactory::IsBranch);
  morvex::SDK::GetInstance().RegisterFactory(factory);
}

morvex::RCPtr<morvex::PostProcess> LoadRecord(const std::vector<unsigned char>& record) {
  morvex::SceneItem* item = morvex::testing::LoadRecord(record);
  auto* effect = dynamic_cast<morvex::PostProcess*>(item);
  EXPECT_NE(effect, nullptr);
  return morvex::RCPtr<morvex::PostProcess>(effect);
}

int VersionOffset() {
  // int32 type, string CLSID (int32 length and its bytes), int32 framework version.
  return 4 + 4 + static_cast<int>(std::string(kPostProcessId).size()) + 4;
}

}  // namespace screeneffectstest
