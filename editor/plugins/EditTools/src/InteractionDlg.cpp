#include "InteractionDlg.h"

InteractionDlg::InteractionDlg(morvex::SceneItem* item, QWidget* parent) : SceneItemDlg(item, parent) { setupUi(this); }

InteractionDlg::~InteractionDlg() = default;
