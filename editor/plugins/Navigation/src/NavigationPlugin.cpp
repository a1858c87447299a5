#include "NavigationPlugin.h"

#include "CrowdTools.h"
#include "OffMeshConnectionTool.h"

// Resource macros work only at global scope.
static void RegisterIcons() { Q_INIT_RESOURCE(Navigation); }

namespace {

NavigationPlugin instance;

}  // namespace

NavigationPlugin::NavigationPlugin() = default;
// The tools are the editor's to delete.
NavigationPlugin::~NavigationPlugin() = default;

QString NavigationPlugin::GetPluginId() { return "d0623f41-a19d-46c8-b0b6-d63f07b9eb20"; }

void NavigationPlugin::Initialise() {
  RegisterIcons();
  tools_.push_back(new AgentTool);
  tools_.push_back(new TargetTool);
  tools_.push_back(new OffMeshConnectionTool);
}

SceneItemDlg* NavigationPlugin::CreateSceneItemDialog(morvex::SceneItem*, QWidget*) { return nullptr; }
void* NavigationPlugin::CreateSceneItemObject(void*, void*) { return nullptr; }
QMenu* NavigationPlugin::CreateContextMenu(morvex::SceneItem*, QMenu*) { return nullptr; }
void NavigationPlugin::onMenuTriggered() {}

MORVEX_VANTREL_PLUGIN_ENTRY(&instance)
