#include "InteractionUIPlugin.h"

#include "AddTool.h"
#include "InteractionDlg.h"
#include "MoveTool.h"
#include "PickTool.h"
#include "RotateTool.h"

#include <morvex/SceneItem.h>

#include <QAction>
#include <QMenu>
#include <QVariant>

// The icons' resource data registers itself when the module loads and
// unregisters when it unloads; Initialise registers it again (a no-op while
// it is registered). Resource macros work only at global scope.
static void RegisterIcons() { Q_INIT_RESOURCE(EditTools); }

namespace {

InteractionUIPlugin instance;

}  // namespace

const char* const InteractionUIPlugin::kInteractionClsid = "{d93ad664-d939-43f6-bc55-6c23b4f823a2}";

InteractionUIPlugin::InteractionUIPlugin() = default;

// The tools are the editor's to delete.
InteractionUIPlugin::~InteractionUIPlugin() = default;

QString InteractionUIPlugin::GetPluginId() { return "8adf5386-cfb8-473a-a2d3-e2af42a31265"; }

void InteractionUIPlugin::Initialise() {
  RegisterIcons();
  tools_.push_back(new PickTool);
  tools_.push_back(new MoveTool);
  tools_.push_back(new RotateTool);
  tools_.push_back(new AddTool);
}

SceneItemDlg* InteractionUIPlugin::CreateSceneItemDialog(morvex::SceneItem* item, QWidget* parent) {
  if (!item || item->GetCLSID() != kInteractionClsid) return nullptr;
  return new InteractionDlg(item, parent);
}

void* InteractionUIPlugin::CreateSceneItemObject(void*, void*) { return nullptr; }

QMenu* InteractionUIPlugin::CreateContextMenu(morvex::SceneItem* item, QMenu* menu) {
  if (!item || item->GetCLSID() != kInteractionClsid) return nullptr;
  if (!menu) menu = new QMenu();
  auto* action = new QAction(menu);
  action->setText("My custom menu");
  action->setData(QVariant::fromValue(static_cast<void*>(item)));
  connect(action, &QAction::triggered, this, &InteractionUIPlugin::onMenuTriggered);
  menu->addAction(action);
  return menu;
}

void InteractionUIPlugin::onMenuTriggered() { (void)qobject_cast<QAction*>(sender()); }

MORVEX_VANTREL_PLUGIN_ENTRY(&instance)
