#include "RigidBodyCollisionMonitorDlg.h"

#include <Dynamics/DynamicsClsids.h>
#include <Dynamics/RigidBody.h>
#include <Dynamics/RigidBodySimulation.h>

#include <morvex/BranchSceneItem.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/Slot.h>

#include <QComboBox>
#include <QHeaderView>
#include <QSignalMapper>
#include <QSpinBox>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

enum Column { ObjectA = 0, ObjectB = 1, Receiver = 2, Slot = 3, Frequency = 4 };

template <class T>
T* PointerIn(const QVariant& data) {
  if (!data.isValid()) return nullptr;
  QVariant converted = data;
  if (!converted.convert(qMetaTypeId<void*>())) return nullptr;
  return static_cast<T*>(converted.value<void*>());
}

QVariant Pointer(const void* p) { return QVariant::fromValue(const_cast<void*>(p)); }

// The scene a simulation's dialog lists: the root above it, or the SDK's
// scene for a simulation that sits in no tree (the dynamics system's own).
morvex::SceneItem* SceneOf(morvex::SceneItem* simulation) {
  morvex::SceneItem* root = simulation;
  while (root && root->GetParent()) root = root->GetParent();
  if (root == simulation) return morvex::SDK::GetInstance().GetScene();
  return root;
}

// Planes first, then emitters, under the CLSIDs their factories hold.
std::vector<morvex::SceneItem*> BodiesIn(morvex::SceneItem* scene) {
  std::vector<morvex::SceneItem*> bodies;
  if (!scene) return bodies;
  scene->Find(morvex::SceneItemType::Undefined, morvex::RigidBodyPlaneClsid, bodies);
  scene->Find(morvex::SceneItemType::Undefined, morvex::RigidBodyMeshEmitterClsid, bodies);
  return bodies;
}

std::vector<morvex::SceneItem*> ItemsIn(morvex::SceneItem* scene) {
  std::vector<morvex::SceneItem*> items;
  if (scene) scene->Find(morvex::SceneItemType::Undefined, "", items);
  return items;
}

// Pairs call a VoidSlotForSceneItem; a void slot of another class cannot
// be stored in one.
std::vector<morvex::VoidSlotForSceneItem*> VoidSlotsOf(morvex::SceneItem& item) {
  std::vector<morvex::VoidSlotForSceneItem*> slots;
  for (int i = 0; i < item.GetSlotCount(); ++i) {
    morvex::AbstractSlot* slot = item.GetSlotAtIndex(i);
    if (!slot || slot->GetType() != morvex::AbstractProperty::Void) continue;
    if (auto* itemSlot = dynamic_cast<morvex::VoidSlotForSceneItem*>(slot)) slots.push_back(itemSlot);
  }
  return slots;
}

QString ReceiverText(morvex::SceneItem& item) {
  const std::string& name = item.GetInstanceName();
  return QString::fromStdString(name.empty() ? item.GetTypeName() : name);
}

}  // namespace

RigidBodyCollisionMonitorDlg::RigidBodyCollisionMonitorDlg(morvex::SceneItem* simulation, QWidget* parent)
    : SceneItemDlg(simulation, parent) {
  setupUi(this);
  collisionTable->setColumnCount(5);
  collisionTable->setHorizontalHeaderLabels(QStringList()
                                            << tr("Object A") << tr("Object B") << tr("Receiver") << "Slot"
                                            << "Frequency (ms)");
  collisionTable->verticalHeader()->setVisible(true);
  collisionTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
  collisionTable->horizontalHeader()->setStretchLastSection(false);
  collisionTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  connect(addButton, &QPushButton::clicked, this, &RigidBodyCollisionMonitorDlg::onAddCollision);
  connect(removeButton, &QPushButton::clicked, this, &RigidBodyCollisionMonitorDlg::onRemoveCollision);
  SceneItemDlg::Initialise();
  CopyPairs();
  FillCollisionTable();
}

RigidBodyCollisionMonitorDlg::~RigidBodyCollisionMonitorDlg() = default;

morvex::RigidBodySimulation* RigidBodyCollisionMonitorDlg::Simulation(morvex::SceneItem* item) const {
  return dynamic_cast<morvex::RigidBodySimulation*>(item);
}

void RigidBodyCollisionMonitorDlg::CopyPairs() {
  morvex::RigidBodySimulation* simulation = Simulation(shownItem_);
  pairs_ = simulation ? simulation->GetCollisionPairs() : std::vector<morvex::CollisionPair>();
}

void RigidBodyCollisionMonitorDlg::Initialise() {
  SceneItemDlg::Initialise();
  CopyPairs();
  FillCollisionTable();
}

void RigidBodyCollisionMonitorDlg::FillCollisionTable() {
  for (QSignalMapper* mapper : {objectAMapper_, objectBMapper_, receiverMapper_, slotMapper_, frequencyMapper_})
    delete mapper;
  // Parented to the dialog, so the last ones go with it.
  objectAMapper_ = new QSignalMapper(this);
  objectBMapper_ = new QSignalMapper(this);
  receiverMapper_ = new QSignalMapper(this);
  slotMapper_ = new QSignalMapper(this);
  frequencyMapper_ = new QSignalMapper(this);
  collisionTable->setRowCount(0);

  morvex::SceneItem* scene = SceneOf(shownItem_);
  const std::vector<morvex::SceneItem*> bodies = BodiesIn(scene);
  const std::vector<morvex::SceneItem*> items = ItemsIn(scene);

  for (int row = 0; row < static_cast<int>(pairs_.size()); ++row) {
    const morvex::CollisionPair& pair = pairs_[row];
    collisionTable->insertRow(collisionTable->rowCount());
    const auto bodyCombo = [&](morvex::RigidBody* current, QSignalMapper* mapper, int column) {
      auto* combo = new QComboBox();
      combo->addItem("", Pointer(nullptr));
      for (morvex::SceneItem* item : bodies) {
        auto* body = dynamic_cast<morvex::RigidBody*>(item);
        if (!body) continue;
        combo->addItem(QString::fromStdString(body->GetRigidBodySceneItem()->GetInstanceName()), Pointer(body));
      }
      if (current) {
        const int found = combo->findData(Pointer(current));
        if (found > 0) combo->setCurrentIndex(found);
      }
      collisionTable->setCellWidget(row, column, combo);
      connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), mapper, QOverload<>::of(&QSignalMapper::map));
      mapper->setMapping(combo, row);
    };
    bodyCombo(pair.GetObject1(), objectAMapper_, ObjectA);
    bodyCombo(pair.GetObject2(), objectBMapper_, ObjectB);

    auto* slotCombo = new QComboBox();
    collisionTable->setCellWidget(row, Slot, slotCombo);
    auto* receiverCombo = new QComboBox();
    receiverCombo->addItem("", Pointer(nullptr));
    for (morvex::SceneItem* item : items)
      if (!VoidSlotsOf(*item).empty()) receiverCombo->addItem(ReceiverText(*item), Pointer(item));
    collisionTable->setCellWidget(row, Receiver, receiverCombo);
    if (morvex::VoidSlotForSceneItem* slot = pair.GetSlot()) {
      morvex::SceneItem* owner = slot->GetSceneItem();
      if (owner && std::find(items.begin(), items.end(), owner) != items.end()) {
        const int found = receiverCombo->findData(Pointer(owner));
        if (found > 0) {
          receiverCombo->setCurrentIndex(found);
          onReceiverChanged(row);
          const int slotIndex = slotCombo->findData(Pointer(slot));
          if (slotIndex > 0) slotCombo->setCurrentIndex(slotIndex);
        }
      }
    }
    connect(receiverCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), receiverMapper_,
            QOverload<>::of(&QSignalMapper::map));
    receiverMapper_->setMapping(receiverCombo, row);
    connect(slotCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), slotMapper_,
            QOverload<>::of(&QSignalMapper::map));
    slotMapper_->setMapping(slotCombo, row);

    auto* frequency = new QSpinBox();
    frequency->setMaximum(10000);
    frequency->setMinimum(0);
    collisionTable->setCellWidget(row, Frequency, frequency);
    frequency->setValue(static_cast<int>(std::trunc(pair.GetFrequency())));
    connect(frequency, QOverload<int>::of(&QSpinBox::valueChanged), frequencyMapper_,
            QOverload<>::of(&QSignalMapper::map));
    frequencyMapper_->setMapping(frequency, row);
  }
  connect(objectAMapper_, &QSignalMapper::mappedInt, this, &RigidBodyCollisionMonitorDlg::onObjectAChanged);
  connect(objectBMapper_, &QSignalMapper::mappedInt, this, &RigidBodyCollisionMonitorDlg::onObjectBChanged);
  connect(receiverMapper_, &QSignalMapper::mappedInt, this, &RigidBodyCollisionMonitorDlg::onReceiverChanged);
  connect(slotMapper_, &QSignalMapper::mappedInt, this, &RigidBodyCollisionMonitorDlg::onReceiverSlotChanged);
  connect(frequencyMapper_, &QSignalMapper::mappedInt, this, &RigidBodyCollisionMonitorDlg::onFrequencyChanged);
}

void RigidBodyCollisionMonitorDlg::reject() { SceneItemDlg::reject(); }

void RigidBodyCollisionMonitorDlg::onAddCollision() {
  pairs_.emplace_back(nullptr, nullptr, nullptr, 0.0);
  FillCollisionTable();
}

void RigidBodyCollisionMonitorDlg::onRemoveCollision() {
  const int row = collisionTable->currentRow();
  if (pairs_.empty() || row < 0 || row >= static_cast<int>(pairs_.size())) return;
  pairs_.erase(pairs_.begin() + row);
  FillCollisionTable();
}

void RigidBodyCollisionMonitorDlg::onObjectAChanged(int row) {
  if (row < 0 || row >= static_cast<int>(pairs_.size())) return;
  auto* combo = static_cast<QComboBox*>(collisionTable->cellWidget(row, ObjectA));
  pairs_[row].SetObject1(PointerIn<morvex::RigidBody>(combo->currentData()));
}

void RigidBodyCollisionMonitorDlg::onObjectBChanged(int row) {
  if (row < 0 || row >= static_cast<int>(pairs_.size())) return;
  auto* combo = static_cast<QComboBox*>(collisionTable->cellWidget(row, ObjectB));
  pairs_[row].SetObject2(PointerIn<morvex::RigidBody>(combo->currentData()));
}

void RigidBodyCollisionMonitorDlg::onReceiverChanged(int row) {
  if (row < 0 || row >= collisionTable->rowCount()) return;
  auto* receiver = static_cast<QComboBox*>(collisionTable->cellWidget(row, Receiver));
  auto* slots = static_cast<QComboBox*>(collisionTable->cellWidget(row, Slot));
  slots->clear();
  slots->addItem("", QVariant());
  morvex::SceneItem* item = PointerIn<morvex::SceneItem>(receiver->currentData());
  if (!item) return;
  for (morvex::VoidSlotForSceneItem* slot : VoidSlotsOf(*item))
    slots->addItem(QString::fromStdString(slot->GetName()), Pointer(slot));
}

void RigidBodyCollisionMonitorDlg::onReceiverSlotChanged(int row) {
  if (row < 0 || row >= static_cast<int>(pairs_.size())) return;
  auto* combo = static_cast<QComboBox*>(collisionTable->cellWidget(row, Slot));
  if (auto* slot = PointerIn<morvex::VoidSlotForSceneItem>(combo->currentData())) pairs_[row].SetSlot(slot);
}

void RigidBodyCollisionMonitorDlg::onFrequencyChanged(int row) {
  if (row < 0 || row >= static_cast<int>(pairs_.size())) return;
  auto* spin = static_cast<QSpinBox*>(collisionTable->cellWidget(row, Frequency));
  pairs_[row].SetFrequency(static_cast<double>(spin->value()));
}

void RigidBodyCollisionMonitorDlg::UpdateSceneItem() {
  morvex::RigidBodySimulation* simulation = Simulation(item_);
  if (simulation) {
    simulation->RemoveAllCollisionPairs();
    // The copy holds plain pointers: bodies or slots that left the scene
    // while the dialog was open must not reach the simulation.
    morvex::SceneItem* scene = SceneOf(item_);
    const std::vector<morvex::SceneItem*> bodies = BodiesIn(scene);
    const std::vector<morvex::SceneItem*> items = ItemsIn(scene);
    const auto bodyListed = [&](morvex::RigidBody* body) {
      return std::any_of(bodies.begin(), bodies.end(),
                         [&](morvex::SceneItem* item) { return dynamic_cast<morvex::RigidBody*>(item) == body; });
    };
    const auto slotListed = [&](morvex::VoidSlotForSceneItem* slot) {
      for (morvex::SceneItem* item : items) {
        const auto slots = VoidSlotsOf(*item);
        if (std::find(slots.begin(), slots.end(), slot) != slots.end()) return true;
      }
      return false;
    };
    for (std::size_t row = 0; row < pairs_.size(); ++row) {
      const morvex::CollisionPair& pair = pairs_[row];
      const char* dropped = nullptr;
      if (!pair.GetObject1() || !pair.GetObject2() || !pair.GetSlot())
        dropped = "it lacks a body or a slot";
      else if (!bodyListed(pair.GetObject1()) || !bodyListed(pair.GetObject2()))
        dropped = "a body is no longer in the scene";
      else if (!slotListed(pair.GetSlot()))
        dropped = "its receiver is no longer in the scene";
      if (dropped) {
        qWarning("Monitor collisions: row %d was not applied: %s", static_cast<int>(row) + 1, dropped);
        continue;
      }
      simulation->AddCollisionPair(*pair.GetObject1(), *pair.GetObject2(), *pair.GetSlot(), pair.GetFrequency());
    }
  }
  SceneItemDlg::UpdateSceneItem();
}
