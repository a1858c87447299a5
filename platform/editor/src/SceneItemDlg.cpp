#include <morvexeditorlib/SceneItemDlg.h>

#include <morvex/SceneItem.h>

#include <QLineEdit>

namespace {

QLineEdit* NameEditor(QDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("nameEditor")); }

}  // namespace

SceneItemDlg::SceneItemDlg(morvex::SceneItem* item, QWidget* parent) : QDialog(parent), item_(item), shownItem_(item) {}

SceneItemDlg::~SceneItemDlg() = default;

void SceneItemDlg::Initialise() {
  initialised_ = true;
  if (QLineEdit* editor = NameEditor(*this); editor && shownItem_)
    editor->setText(QString::fromStdString(shownItem_->GetInstanceName()));
}

void SceneItemDlg::UpdateSceneItem() {
  if (QLineEdit* editor = NameEditor(*this); editor && item_) item_->SetInstanceName(editor->text().toStdString());
}

void SceneItemDlg::showEvent(QShowEvent* event) {
  // Derived forms are built after this base, so the form can only be filled
  // once the whole dialog exists; no override is called behind its back.
  if (!initialised_) SceneItemDlg::Initialise();
  QDialog::showEvent(event);
}

void SceneItemDlg::accept() {
  // A form that wires its own buttons to accept as well must not apply twice.
  if (!applied_) {
    applied_ = true;
    UpdateSceneItem();
  }
  QDialog::accept();
}

void SceneItemDlg::reject() { QDialog::reject(); }
