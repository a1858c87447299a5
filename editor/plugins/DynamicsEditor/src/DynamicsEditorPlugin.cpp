#include "DynamicsEditorPlugin.h"

#include "RigidBodyCollisionMonitorDlg.h"

#include <Dynamics/DynamicsClsids.h>

#include <morvex/SceneItem.h>

namespace {

DynamicsEditorPlugin instance;

}  // namespace

DynamicsEditorPlugin::DynamicsEditorPlugin() = default;
DynamicsEditorPlugin::~DynamicsEditorPlugin() = default;

QString DynamicsEditorPlugin::GetPluginId() { return "181f87b3-bc08-4cc8-b93b-d5677a14cf21"; }

void DynamicsEditorPlugin::Initialise() {
  clsids_.append("0ECED566-5412-4E07-B726-B546ED09C660");
  formats_.append("{0}");
}

SceneItemDlg* DynamicsEditorPlugin::CreateSceneItemDialog(morvex::SceneItem* item, QWidget* parent) {
  if (!item || item->GetCLSID() != morvex::RigidBodySimulationClsid) return nullptr;
  return new RigidBodyCollisionMonitorDlg(item, parent);
}

void* DynamicsEditorPlugin::CreateSceneItemObject(void*, void*) { return nullptr; }
QMenu* DynamicsEditorPlugin::CreateContextMenu(morvex::SceneItem*, QMenu*) { return nullptr; }
void DynamicsEditorPlugin::onMenuTriggered() {}

MORVEX_VANTREL_PLUGIN_ENTRY(&instance)
