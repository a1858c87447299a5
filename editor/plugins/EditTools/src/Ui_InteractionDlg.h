// The form of the interaction item dialog: a name field in a group box above
// Ok and Cancel. The widgets belong to the dialog through Qt parenthood.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

class Ui_InteractionDlg {
 public:
  QGridLayout* gridLayout;
  QDialogButtonBox* buttonBox;
  QGroupBox* groupBox;
  QFormLayout* formLayout;
  QLabel* label;
  QLineEdit* nameEditor;

  void setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty()) dialog->setObjectName(QString::fromUtf8("InteractionDlg"));
    dialog->resize(400, 293);
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QString::fromUtf8("gridLayout"));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QString::fromUtf8("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    gridLayout->addWidget(buttonBox, 1, 0, 1, 1);
    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QString::fromUtf8("groupBox"));
    formLayout = new QFormLayout(groupBox);
    formLayout->setObjectName(QString::fromUtf8("formLayout"));
    label = new QLabel(groupBox);
    label->setObjectName(QString::fromUtf8("label"));
    formLayout->setWidget(0, QFormLayout::LabelRole, label);
    nameEditor = new QLineEdit(groupBox);
    nameEditor->setObjectName(QString::fromUtf8("nameEditor"));
    formLayout->setWidget(0, QFormLayout::FieldRole, nameEditor);
    gridLayout->addWidget(groupBox, 0, 0, 1, 1);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
  }

  void retranslateUi(QDialog* dialog) {
    dialog->setWindowTitle(QCoreApplication::translate("InteractionDlg", "Interaction", nullptr));
    groupBox->setTitle(QString());
    label->setText(QCoreApplication::translate("InteractionDlg", "Name:", nullptr));
  }
};
