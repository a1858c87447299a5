// The editor plug-in of the rigid-body dynamics: the collision monitor
// dialog of a simulation. It makes no tools.
#pragma once

#include <morvexeditorlib/VantrelPlugin.h>

#include <QObject>

class DynamicsEditorPlugin : public QObject, public VantrelPlugin {
  Q_OBJECT

 public:
  DynamicsEditorPlugin();
  ~DynamicsEditorPlugin() override;
  QString GetPluginId() override;
  void Initialise() override;
  // Only for a simulation, by its CLSID exactly as written.
  SceneItemDlg* CreateSceneItemDialog(morvex::SceneItem* item, QWidget* parent) override;
  void* CreateSceneItemObject(void* first, void* second) override;
  QMenu* CreateContextMenu(morvex::SceneItem* item, QMenu* menu) override;

 public Q_SLOTS:
  virtual void onMenuTriggered();
};
