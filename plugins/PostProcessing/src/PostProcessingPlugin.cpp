#include "PostProcessingPlugin.h"

#include <PostProcessing/PostProcess.h>

#include <morvex/Exception.h>

#include <GL/glew.h>

namespace morvex {

namespace {

const char* const kSourceFile = "plugins\\PostProcessing\\PostProcessing";
// Fixed locations: callers and tests compare them.
const int kExtensionsFailedLine = 24;

}  // namespace

PostProcessingPlugin::PostProcessingPlugin() = default;

PostProcessingPlugin::~PostProcessingPlugin() = default;

std::string PostProcessingPlugin::GetPluginId() { return "f7c7a259-e428-4afd-a3fa-4845781abb8b"; }

void PostProcessingPlugin::Initialise() {
  if (glewInit() != GLEW_OK) {
    throw Exception(kSourceFile, kExtensionsFailedLine, "Failed to initialise OpenGL extensions");
  }
  factories_.Add(*new SceneItemFactory<PostProcess>(SceneItemType::Extension, "{064153e8-3c73-45cc-a486-ea354e795ee8}",
                                                    "PostProcess", "PostProcessing",
                                                    AbstractSceneItemFactory::IsBranch));
}

void PostProcessingPlugin::RegisterSystems() {}

}  // namespace morvex

MORVEX_PLUGIN_ENTRY(morvex::PostProcessingPlugin)
