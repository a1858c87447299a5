// The plug-in entry: its id and the one factory it registers once the GL
// extensions are loaded on a current context.
#include "GLTest.h"

#include <PostProcessing/PostProcess.h>
#include <morvex/PluginEntry.h>

#include <morvex/RCObject.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPlugin.h>

#include <gtest/gtest.h>

namespace {

using PluginTest = GLTest;

TEST_F(PluginTest, InitialiseRegistersThePostProcessFactory) {
  morvex::SceneItemPlugin* plugin = GetPlugin();
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(plugin, GetPlugin());
  EXPECT_EQ(plugin->GetPluginId(), "f7c7a259-e428-4afd-a3fa-4845781abb8b");
  EXPECT_EQ(plugin->GetSceneItemFactoryCount(), 0);

  plugin->Initialise();
  plugin->RegisterSystems();
  ASSERT_EQ(plugin->GetSceneItemFactoryCount(), 1);
  morvex::AbstractSceneItemFactory* factory = plugin->GetSceneItemFactory(0);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(plugin->GetSceneItemFactory("{064153e8-3c73-45cc-a486-ea354e795ee8}"), factory);
  EXPECT_EQ(plugin->GetSceneItemFactory("{064153E8-3C73-45CC-A486-EA354E795EE8}"), nullptr);
  EXPECT_EQ(plugin->GetSceneItemFactory(1), nullptr);
  EXPECT_EQ(factory->GetType(), morvex::SceneItemType::Extension);
  EXPECT_EQ(factory->GetCLSID(), "{064153e8-3c73-45cc-a486-ea354e795ee8}");
  EXPECT_EQ(factory->GetTypeName(), "PostProcess");
  EXPECT_EQ(factory->GetGroupName(), "PostProcessing");
  EXPECT_EQ(static_cast<int>(factory->GetFlags()), 1);  // IsBranch
  EXPECT_EQ(plugin->GetSceneItemConverterCount(), 0);

  morvex::RCPtr<morvex::SceneItem> item(factory->Create());
  ASSERT_NE(dynamic_cast<morvex::PostProcess*>(item.get()), nullptr);
  EXPECT_EQ(&item->GetFactory(), factory);
}

}  // namespace
