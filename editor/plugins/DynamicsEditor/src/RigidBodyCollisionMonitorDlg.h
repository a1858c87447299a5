// The collision monitor: edits a copy of a rigid-body simulation's collision
// pairs (two bodies, a receiver's void slot, the least time between calls)
// in a table, and writes them back when the edit is applied.
#pragma once

#include "Ui_RigidBodyCollisionMonitorDlg.h"

#include <morvexeditorlib/SceneItemDlg.h>

#include <Dynamics/CollisionPair.h>

#include <vector>

class QSignalMapper;

namespace morvex {
class RigidBodySimulation;
}

class RigidBodyCollisionMonitorDlg : public SceneItemDlg, public Ui_RigidBodyCollisionMonitorDlg {
  Q_OBJECT

 public:
  RigidBodyCollisionMonitorDlg(morvex::SceneItem* simulation, QWidget* parent);
  ~RigidBodyCollisionMonitorDlg() override;

 protected:
  void Initialise() override;
  // Writes the complete pairs whose bodies and slot are still in the scene;
  // every other row is dropped, with a line saying why.
  void UpdateSceneItem() override;
  virtual void FillCollisionTable();

 public Q_SLOTS:
  void reject() override;
  void onAddCollision();
  void onRemoveCollision();
  void onObjectAChanged(int row);
  void onObjectBChanged(int row);
  void onReceiverChanged(int row);
  void onReceiverSlotChanged(int row);
  void onFrequencyChanged(int row);

 private:
  morvex::RigidBodySimulation* Simulation(morvex::SceneItem* item) const;
  void CopyPairs();

  std::vector<morvex::CollisionPair> pairs_;
  QSignalMapper* objectAMapper_ = nullptr;
  QSignalMapper* objectBMapper_ = nullptr;
  QSignalMapper* receiverMapper_ = nullptr;
  QSignalMapper* slotMapper_ = nullptr;
  QSignalMapper* frequencyMapper_ = nullptr;
};
