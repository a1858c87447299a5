// The dialog of the interaction item: its name, through the base's name field.
#pragma once

#include "Ui_InteractionDlg.h"

#include <morvexeditorlib/SceneItemDlg.h>

class InteractionDlg : public SceneItemDlg, public Ui_InteractionDlg {
 public:
  InteractionDlg(morvex::SceneItem* item, QWidget* parent);
  ~InteractionDlg() override;
};
