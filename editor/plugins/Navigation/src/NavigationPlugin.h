// The editor plug-in of the navigation extension: the crowd agent, crowd
// target and off-mesh connection tools.
#pragma once

#include <morvexeditorlib/VantrelPlugin.h>

#include <QObject>

class NavigationPlugin : public QObject, public VantrelPlugin {
  Q_OBJECT

 public:
  NavigationPlugin();
  ~NavigationPlugin() override;
  QString GetPluginId() override;
  void Initialise() override;
  SceneItemDlg* CreateSceneItemDialog(morvex::SceneItem* item, QWidget* parent) override;
  void* CreateSceneItemObject(void* first, void* second) override;
  QMenu* CreateContextMenu(morvex::SceneItem* item, QMenu* menu) override;

 public Q_SLOTS:
  virtual void onMenuTriggered();
};
