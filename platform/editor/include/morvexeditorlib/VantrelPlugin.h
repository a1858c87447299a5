// Base of the editor plug-ins: an id, the tools a plug-in makes, and hooks
// for item dialogs and context menus. The virtual order is part of the
// plug-in contract. Plug-ins never delete their tools: the editor does.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class AbstractVantrel;
class QMenu;
class QWidget;
class SceneItemDlg;
class VantrelTool;

namespace morvex {
class SceneItem;
}

class VantrelPlugin {
 public:
  VantrelPlugin();
  virtual ~VantrelPlugin();
  // A lower-case GUID without braces.
  virtual QString GetPluginId() = 0;
  // Called once, before the tool list is read.
  virtual void Initialise() = 0;
  virtual void SetVantrel(AbstractVantrel* vantrel);
  virtual AbstractVantrel* GetVantrel();
  virtual SceneItemDlg* CreateSceneItemDialog(morvex::SceneItem* item, QWidget* parent);
  virtual void* CreateSceneItemObject(void* first, void* second);
  virtual QMenu* CreateContextMenu(morvex::SceneItem* item, QMenu* menu);

  const std::vector<VantrelTool*>& GetTools() const;
  // The item classes (CLSIDs) the plug-in offers dialogs for, and the formats
  // it reads; plug-ins fill them as they like.
  const QStringList& GetClsidList() const;
  const QStringList& GetFormatList() const;

 protected:
  QStringList clsids_, formats_;
  std::vector<VantrelTool*> tools_;  // in order of creation
  AbstractVantrel* vantrel_ = nullptr;
};

// The unmangled entry every editor plug-in exports as "GetVantrelPlugin".
using GetVantrelPluginFunction = VantrelPlugin* (*)();

#define MORVEX_VANTREL_PLUGIN_ENTRY(instanceExpression) \
  extern "C" __attribute__((visibility("default"))) VantrelPlugin* GetVantrelPlugin() { return (instanceExpression); }
