// The form of the collision monitor: the name field, the table of pairs and
// the Add and Remove buttons above Ok and Cancel.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

class Ui_RigidBodyCollisionMonitorDlg {
 public:
  QGridLayout* gridLayout;
  QDialogButtonBox* buttonBox;
  QGroupBox* groupBox;
  QFormLayout* formLayout;
  QLabel* label;
  QLineEdit* nameEditor;
  QTableWidget* collisionTable;
  QHBoxLayout* horizontalLayout;
  QPushButton* addButton;
  QPushButton* removeButton;

  void setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty()) dialog->setObjectName(QString::fromUtf8("RigidBodyCollisionMonitorDlg"));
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
    formLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    label = new QLabel(groupBox);
    label->setObjectName(QString::fromUtf8("label"));
    formLayout->setWidget(0, QFormLayout::LabelRole, label);
    nameEditor = new QLineEdit(groupBox);
    nameEditor->setObjectName(QString::fromUtf8("nameEditor"));
    formLayout->setWidget(0, QFormLayout::FieldRole, nameEditor);
    collisionTable = new QTableWidget(groupBox);
    collisionTable->setObjectName(QString::fromUtf8("collisionTable"));
    formLayout->setWidget(1, QFormLayout::SpanningRole, collisionTable);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QString::fromUtf8("horizontalLayout"));
    horizontalLayout->setContentsMargins(-1, -1, 0, 0);
    addButton = new QPushButton(groupBox);
    addButton->setObjectName(QString::fromUtf8("addButton"));
    horizontalLayout->addWidget(addButton);
    removeButton = new QPushButton(groupBox);
    removeButton->setObjectName(QString::fromUtf8("removeButton"));
    horizontalLayout->addWidget(removeButton);
    formLayout->setLayout(2, QFormLayout::SpanningRole, horizontalLayout);
    gridLayout->addWidget(groupBox, 0, 0, 1, 1);
    retranslateUi(dialog);
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QMetaObject::connectSlotsByName(dialog);
  }

  void retranslateUi(QDialog* dialog) {
    dialog->setWindowTitle(QCoreApplication::translate("RigidBodyCollisionMonitorDlg", "Monitor collisions", nullptr));
    groupBox->setTitle(QString());
    label->setText(QCoreApplication::translate("RigidBodyCollisionMonitorDlg", "Name:", nullptr));
    addButton->setText(QCoreApplication::translate("RigidBodyCollisionMonitorDlg", "Add", nullptr));
    removeButton->setText(QCoreApplication::translate("RigidBodyCollisionMonitorDlg", "Remove", nullptr));
  }
};
