// The editor plug-in of the everyday viewport tools (pick, move, rotate,
// add) and the dialog and context menu of the interaction item.
#pragma once

#include <morvexeditorlib/VantrelPlugin.h>

#include <QObject>

class InteractionUIPlugin : public QObject, public VantrelPlugin {
  Q_OBJECT

 public:
  InteractionUIPlugin();
  ~InteractionUIPlugin() override;
  QString GetPluginId() override;
  void Initialise() override;
  SceneItemDlg* CreateSceneItemDialog(morvex::SceneItem* item, QWidget* parent) override;
  void* CreateSceneItemObject(void* first, void* second) override;
  QMenu* CreateContextMenu(morvex::SceneItem* item, QMenu* menu) override;

  // The item class the dialog and the menu are for, compared exactly.
  static const char* const kInteractionClsid;

 public Q_SLOTS:
  virtual void onMenuTriggered();
};
