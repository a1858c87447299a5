// Without a current GL context the plug-in cannot load its GL extensions: it
// says so and registers nothing.
#include <morvex/PluginEntry.h>

#include <morvex/Exception.h>
#include <morvex/SceneItemPlugin.h>

#include <gtest/gtest.h>

namespace {

TEST(PluginWithoutContext, InitialiseFailsBeforeRegisteringAnything) {
  morvex::SceneItemPlugin* plugin = GetPlugin();
  try {
    plugin->Initialise();
    FAIL() << "Initialise succeeded without a GL context";
  } catch (const morvex::Exception& e) {
    EXPECT_EQ(e.GetMessage(), "Failed to initialise OpenGL extensions");
    EXPECT_EQ(e.GetFile(), "plugins\\PostProcessing\\PostProcessing");
    EXPECT_EQ(e.GetLine(), 24);
  }
  EXPECT_EQ(plugin->GetSceneItemFactoryCount(), 0);
  EXPECT_EQ(plugin->GetSceneItemFactory(0), nullptr);
}

}  // namespace
