#include <morvexeditorlib/VantrelPlugin.h>

VantrelPlugin::VantrelPlugin() = default;
VantrelPlugin::~VantrelPlugin() = default;

void VantrelPlugin::SetVantrel(AbstractVantrel* vantrel) { vantrel_ = vantrel; }
AbstractVantrel* VantrelPlugin::GetVantrel() { return vantrel_; }
SceneItemDlg* VantrelPlugin::CreateSceneItemDialog(morvex::SceneItem*, QWidget*) { return nullptr; }
void* VantrelPlugin::CreateSceneItemObject(void*, void*) { return nullptr; }
QMenu* VantrelPlugin::CreateContextMenu(morvex::SceneItem*, QMenu*) { return nullptr; }

const std::vector<VantrelTool*>& VantrelPlugin::GetTools() const { return tools_; }
const QStringList& VantrelPlugin::GetClsidList() const { return clsids_; }
const QStringList& VantrelPlugin::GetFormatList() const { return formats_; }
