#include "SolidorPlugin.h"

#include "BooleanTools.h"

#include <QAction>

// Resource macros work only at global scope.
static void RegisterIcons() { Q_INIT_RESOURCE(Solidor); }

namespace {

SolidorPlugin instance;

}  // namespace

SolidorPlugin::SolidorPlugin() {
  RegisterIcons();
  tools_.push_back(new UnionTool);
  tools_.push_back(new DifferenceTool);
  tools_.push_back(new IntersectionTool);
}

// The tools are the editor's to delete.
SolidorPlugin::~SolidorPlugin() = default;

QString SolidorPlugin::GetPluginId() { return "423cdac2-47a5-4f0d-b78c-04bd49e8f635"; }
void SolidorPlugin::Initialise() {}
SceneItemDlg* SolidorPlugin::CreateSceneItemDialog(morvex::SceneItem*, QWidget*) { return nullptr; }
void* SolidorPlugin::CreateSceneItemObject(void*, void*) { return nullptr; }
QMenu* SolidorPlugin::CreateContextMenu(morvex::SceneItem*, QMenu*) { return nullptr; }
void SolidorPlugin::onMenuTriggered() { (void)qobject_cast<QAction*>(sender()); }

MORVEX_VANTREL_PLUGIN_ENTRY(&instance)
