// The editor plug-in of the boolean tools: union, difference, intersection.
#pragma once

#include <morvexeditorlib/VantrelPlugin.h>

#include <QObject>

class SolidorPlugin : public QObject, public VantrelPlugin {
  Q_OBJECT

 public:
  // Made when the module loads, before the editor has an application: the
  // tools make no widget until asked for their options.
  SolidorPlugin();
  ~SolidorPlugin() override;
  QString GetPluginId() override;
  void Initialise() override;
  SceneItemDlg* CreateSceneItemDialog(morvex::SceneItem* item, QWidget* parent) override;
  void* CreateSceneItemObject(void* first, void* second) override;
  QMenu* CreateContextMenu(morvex::SceneItem* item, QMenu* menu) override;

 public Q_SLOTS:
  virtual void onMenuTriggered();
};
