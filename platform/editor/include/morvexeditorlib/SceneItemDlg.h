// Base of the dialogs plug-ins offer for one item: shows the item's instance
// name in a child line edit named "nameEditor" when the form has one, writes
// it back on Ok, and changes nothing on Cancel.
#pragma once

#include <QDialog>

namespace morvex {
class SceneItem;
}

class SceneItemDlg : public QDialog {
  Q_OBJECT

 public:
  SceneItemDlg(morvex::SceneItem* item, QWidget* parent);
  ~SceneItemDlg() override;

 public Q_SLOTS:
  // Applies the edits once, then closes the dialog.
  void accept() override;
  void reject() override;

 protected:
  // Fills the form from the shown item. A dialog that never calls it gets it
  // run once, just before it is first shown.
  virtual void Initialise();
  // Writes the form into the edited item.
  virtual void UpdateSceneItem();
  void showEvent(QShowEvent* event) override;

  // Edits are applied to the first; shown values come from the second.
  morvex::SceneItem* item_;
  morvex::SceneItem* shownItem_;

 private:
  bool initialised_ = false;
  bool applied_ = false;
};
