// The collision monitor on the real dynamics: the dialog lists the scene's
// planes and emitters and the items with void slots, edits a copy of the
// simulation's pairs, and on Ok writes back the pairs that are complete and
// still in the scene; an applied pair fires when emitted bodies land.
#include "CoreTest.h"
#include "EditorHost.h"
#include "ModuleDirectory.h"

#include <morvexeditorlib/SceneItemDlg.h>
#include <morvexeditorlib/VantrelPlugin.h>

#include <Dynamics/DynamicsClsids.h>
#include <Dynamics/RigidBodyMeshEmitter.h>
#include <Dynamics/RigidBodyPlane.h>
#include <Dynamics/RigidBodySimulation.h>

#include <morvex/Clock.h>
#include <morvex/Face.h>
#include <morvex/Group.h>
#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPluginManager.h>
#include <morvex/Slot.h>
#include <morvex/Vertex.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using morvex::Vector3;

using morvex::testing::ModulePath;

// Counts the calls of its one void slot, "Hit".
class Receiver : public morvex::SceneItem {
 public:
  explicit Receiver(morvex::AbstractSceneItemFactory& f) : SceneItem(f) {}
  void ExtendSlotMap() override {
    slots_->push_back(new morvex::VoidSlotForSceneItem(this, "Hit", morvex::Delegate0<void>(this, &Receiver::Hit)));
  }
  void Hit() { ++hits; }
  morvex::VoidSlotForSceneItem& HitSlot() {
    return *dynamic_cast<morvex::VoidSlotForSceneItem*>(GetSlotByName("Hit(void)"));
  }
  int hits = 0;
};

// Has slots, but none without an argument.
class Mute : public morvex::SceneItem {
 public:
  explicit Mute(morvex::AbstractSceneItemFactory& f) : SceneItem(f) {}
  void ExtendSlotMap() override {
    slots_->push_back(new morvex::TypedSceneItemSlot<double>(
        this, "Level", morvex::Delegate1<double, void>(this, &Mute::Level), false));
  }
  void Level(double) {}
};

morvex::SceneItemFactory<Receiver> receiverFactory(morvex::SceneItemType::Extension,
                                                   "{5E5E5E5E-0000-4000-8000-000000000001}", "Receiver", "Test", 0);
morvex::SceneItemFactory<Mute> muteFactory(morvex::SceneItemType::Extension, "{5E5E5E5E-0000-4000-8000-000000000002}",
                                           "Mute", "Test", 0);

class CollisionMonitorTest : public morvex::testing::CoreTest {
 protected:
  void SetUp() override {
    EnsureApplication();
    CoreTest::SetUp();
    morvex::SDK& sdk = morvex::SDK::GetInstance();
    morvex::SetTimeSourceForTests([this] { return now_; });
    sdk.GetSceneItemPluginManager()->Load(ModulePath("ext_Dynamics"));
    sdk.RegisterFactory(receiverFactory);
    sdk.RegisterFactory(muteFactory);
    scene_ = sdk.CreateSceneItem(morvex::SceneItemType::Group);
    sdk.SetScene(scene_);
    host_ = std::make_unique<EditorHost>(QString::fromStdString(ModulePath("DynamicsEditor")), scene_);
    floor_ = Add<morvex::RigidBodyPlane>(morvex::RigidBodyPlaneClsid, "Floor");
    floor_->GetBoundedObject();
    spout_ = Add<morvex::RigidBodyMeshEmitter>(morvex::RigidBodyMeshEmitterClsid, "Spout");
    spout_->SetMesh(Cube());
    spout_->SetMass(1.0f);
    spout_->SetPosition({0.0f, 1.0f, 0.0f});
    receiver_ = Add<Receiver>(receiverFactory.GetCLSID(), "Bell");
  }
  void TearDown() override {
    host_.reset();
    morvex::SDK::GetInstance().SetScene(nullptr);
    CoreTest::TearDown();
    morvex::SDK::GetInstance().GetSceneItemPluginManager()->UnloadAll();
    morvex::SetTimeSourceForTests({});
  }

  template <class T>
  T* Add(const std::string& clsid, const std::string& name) {
    auto* item = dynamic_cast<T*>(morvex::SDK::GetInstance().CreateSceneItem(clsid));
    item->SetInstanceName(name);
    scene_->InsertChildAtIndex(*item, -1);
    return item;
  }
  static morvex::Mesh* Cube() {
    auto* mesh = new morvex::Mesh();
    mesh->SetName("MonitorTestCube");
    for (int i = 0; i < 8; ++i)
      mesh->Attach(morvex::Vertex(1, Vector3((i & 1) ? 0.2f : -0.2f, (i & 2) ? 0.2f : -0.2f, (i & 4) ? 0.2f : -0.2f),
                                  Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)));
    const unsigned faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                   {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    for (const auto& f : faces) mesh->Attach(morvex::Face(f[0], f[1], f[2]));
    mesh->Compile(true, false);
    morvex::MeshManager::GetInstance().Add(mesh);
    return mesh;
  }
  // The dynamics system's own simulation, which every body joins; it sits in no tree.
  morvex::RigidBodySimulation& Simulation() { return *floor_->GetSimulation(); }
  std::unique_ptr<SceneItemDlg> OpenDialog() {
    return std::unique_ptr<SceneItemDlg>(host_->Plugin().CreateSceneItemDialog(&Simulation(), nullptr));
  }
  static QTableWidget& Table(SceneItemDlg& dialog) { return *dialog.findChild<QTableWidget*>("collisionTable"); }
  static QComboBox& Combo(SceneItemDlg& dialog, int row, int column) {
    return *static_cast<QComboBox*>(Table(dialog).cellWidget(row, column));
  }
  static QSpinBox& Spin(SceneItemDlg& dialog, int row) {
    return *static_cast<QSpinBox*>(Table(dialog).cellWidget(row, 4));
  }
  static QStringList Texts(QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
    return texts;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      now_ += 1000.0 / 60.0;
      morvex::SDK::GetInstance().Update(*scene_, now_);
    }
  }

  double now_ = 10000.0;
  morvex::SceneItem* scene_ = nullptr;
  std::unique_ptr<EditorHost> host_;
  morvex::RigidBodyPlane* floor_ = nullptr;
  morvex::RigidBodyMeshEmitter* spout_ = nullptr;
  Receiver* receiver_ = nullptr;
};

// An item of a class with the given CLSID; the factory outlives the item.
struct ItemOfClass {
  explicit ItemOfClass(const std::string& clsid)
      : factory(morvex::SceneItemType::Group, clsid, "Other", "Test", 0), item(new morvex::Group(factory)) {}
  morvex::SceneItemFactory<morvex::Group> factory;
  morvex::RCPtr<morvex::SceneItem> item;
};

TEST_F(CollisionMonitorTest, PluginOffersTheDialogForASimulationOnly) {
  VantrelPlugin& plugin = host_->Plugin();
  EXPECT_EQ(plugin.GetPluginId(), "181f87b3-bc08-4cc8-b93b-d5677a14cf21");
  EXPECT_EQ(plugin.GetClsidList(), QStringList{"0ECED566-5412-4E07-B726-B546ED09C660"});
  EXPECT_EQ(plugin.GetFormatList(), QStringList{"{0}"});
  EXPECT_TRUE(plugin.GetTools().empty());
  EXPECT_NE(OpenDialog(), nullptr);
  for (const char* clsid : {"{0ECED566-5412-4E07-B726-B546ED09C660}", "0eced566-5412-4e07-b726-b546ed09c660", ""}) {
    ItemOfClass other(clsid);
    EXPECT_EQ(std::unique_ptr<SceneItemDlg>(plugin.CreateSceneItemDialog(other.item.get(), nullptr)), nullptr) << clsid;
  }
  EXPECT_EQ(std::unique_ptr<SceneItemDlg>(plugin.CreateSceneItemDialog(floor_, nullptr)), nullptr);
  EXPECT_EQ(plugin.CreateSceneItemObject(nullptr, nullptr), nullptr);
  EXPECT_EQ(plugin.CreateContextMenu(floor_, nullptr), nullptr);
}

TEST_F(CollisionMonitorTest, TheFormAndAnEmptyTableThatAddGrowsAndRemoveWithoutARowLeaves) {
  auto dialog = OpenDialog();
  EXPECT_EQ(dialog->objectName(), "RigidBodyCollisionMonitorDlg");
  EXPECT_EQ(dialog->size(), QSize(400, 293));
  EXPECT_EQ(dialog->windowTitle(), "Monitor collisions");
  QTableWidget& table = Table(*dialog);
  ASSERT_EQ(table.columnCount(), 5);
  const char* const headers[] = {"Object A", "Object B", "Receiver", "Slot", "Frequency (ms)"};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(table.horizontalHeaderItem(c)->text(), headers[c]);
  EXPECT_EQ(table.rowCount(), 0);
  dialog->findChild<QPushButton*>("addButton")->click();
  ASSERT_EQ(table.rowCount(), 1);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Combo(*dialog, 0, c).currentText(), "") << c;
  EXPECT_EQ(Spin(*dialog, 0).value(), 0);
  EXPECT_EQ(Spin(*dialog, 0).maximum(), 10000);
  table.setCurrentCell(-1, -1);
  dialog->findChild<QPushButton*>("removeButton")->click();
  EXPECT_EQ(table.rowCount(), 1);
  table.setCurrentCell(0, 4);
  dialog->findChild<QPushButton*>("removeButton")->click();
  EXPECT_EQ(table.rowCount(), 0);
}

TEST_F(CollisionMonitorTest, ListsPlanesThenEmittersAndTheItemsWithVoidSlots) {
  auto* unnamed = Add<Receiver>(receiverFactory.GetCLSID(), "");
  Add<Mute>(muteFactory.GetCLSID(), "Quiet");
  auto dialog = OpenDialog();
  dialog->findChild<QPushButton*>("addButton")->click();
  EXPECT_EQ(Texts(Combo(*dialog, 0, 0)), (QStringList{"", "Floor", "Spout"}));
  EXPECT_EQ(Texts(Combo(*dialog, 0, 1)), (QStringList{"", "Floor", "Spout"}));
  const QStringList receivers = Texts(Combo(*dialog, 0, 2));
  EXPECT_TRUE(receivers.contains("Bell"));
  EXPECT_TRUE(receivers.contains("Receiver")) << "an unnamed item goes by its type name";
  EXPECT_FALSE(receivers.contains("Quiet")) << "no void slot";
  QComboBox& receiver = Combo(*dialog, 0, 2);
  receiver.setCurrentIndex(receiver.findText("Bell"));
  EXPECT_EQ(Texts(Combo(*dialog, 0, 3)), (QStringList{"", "Hit(void)"}));
  (void)unnamed;
}

TEST_F(CollisionMonitorTest, AnAppliedPairFiresWhenEmittedBodiesLand) {
  auto dialog = OpenDialog();
  dialog->findChild<QPushButton*>("addButton")->click();
  Combo(*dialog, 0, 0).setCurrentIndex(Combo(*dialog, 0, 0).findText("Spout"));
  Combo(*dialog, 0, 1).setCurrentIndex(Combo(*dialog, 0, 1).findText("Floor"));
  Combo(*dialog, 0, 2).setCurrentIndex(Combo(*dialog, 0, 2).findText("Bell"));
  Combo(*dialog, 0, 3).setCurrentIndex(1);
  Spin(*dialog, 0).setValue(100);
  EXPECT_EQ(Simulation().GetCollisionPairCount(), 0) << "nothing changes before Ok";
  dialog->accept();
  ASSERT_EQ(Simulation().GetCollisionPairCount(), 1);
  const morvex::CollisionPair& pair = Simulation().GetCollisionPairAtIndex(0);
  EXPECT_EQ(pair.GetObject1(), static_cast<morvex::RigidBody*>(spout_));
  EXPECT_EQ(pair.GetObject2(), static_cast<morvex::RigidBody*>(floor_));
  EXPECT_EQ(pair.GetSlot(), &receiver_->HitSlot());
  EXPECT_EQ(pair.GetFrequency(), 100.0);
  spout_->Emit();
  Run(90);
  EXPECT_GT(receiver_->hits, 0);
}

TEST_F(CollisionMonitorTest, AFractionalFrequencyShowsWholeAndStaysUntilTouched) {
  Simulation().AddCollisionPair(*spout_, *floor_, receiver_->HitSlot(), 250.9);
  {
    auto dialog = OpenDialog();
    EXPECT_EQ(Spin(*dialog, 0).value(), 250);
    EXPECT_EQ(Combo(*dialog, 0, 0).currentText(), "Spout");
    EXPECT_EQ(Combo(*dialog, 0, 2).currentText(), "Bell");
    EXPECT_EQ(Combo(*dialog, 0, 3).currentText(), "Hit(void)");
    dialog->accept();
  }
  ASSERT_EQ(Simulation().GetCollisionPairCount(), 1);
  EXPECT_EQ(Simulation().GetCollisionPairAtIndex(0).GetFrequency(), 250.9);
  {
    auto dialog = OpenDialog();
    Spin(*dialog, 0).setValue(251);
    Spin(*dialog, 0).setValue(250);
    dialog->accept();
  }
  EXPECT_EQ(Simulation().GetCollisionPairAtIndex(0).GetFrequency(), 250.0);
}

TEST_F(CollisionMonitorTest, ANewReceiverWithoutASlotKeepsThePairsSlot) {
  auto* other = Add<Receiver>(receiverFactory.GetCLSID(), "Gong");
  Simulation().AddCollisionPair(*spout_, *floor_, receiver_->HitSlot(), 0);
  auto dialog = OpenDialog();
  QComboBox& receiver = Combo(*dialog, 0, 2);
  receiver.setCurrentIndex(receiver.findText("Gong"));
  EXPECT_EQ(Combo(*dialog, 0, 3).currentText(), "");
  dialog->accept();
  ASSERT_EQ(Simulation().GetCollisionPairCount(), 1);
  EXPECT_EQ(Simulation().GetCollisionPairAtIndex(0).GetSlot(), &receiver_->HitSlot());
  (void)other;
}

TEST_F(CollisionMonitorTest, OkDropsIncompleteRowsCancelKeepsEveryPair) {
  Simulation().AddCollisionPair(*spout_, *floor_, receiver_->HitSlot(), 0);
  {
    auto dialog = OpenDialog();
    dialog->findChild<QPushButton*>("addButton")->click();
    Table(*dialog).setCurrentCell(0, 0);
    dialog->findChild<QPushButton*>("removeButton")->click();
    dialog->reject();
  }
  EXPECT_EQ(Simulation().GetCollisionPairCount(), 1);
  {
    auto dialog = OpenDialog();
    dialog->findChild<QPushButton*>("addButton")->click();
    Combo(*dialog, 1, 0).setCurrentIndex(1);
    dialog->accept();
  }
  EXPECT_EQ(Simulation().GetCollisionPairCount(), 1);
}

// A body destroyed while the dialog is open leaves a stale pointer in its
// copy of the pairs; that row must not reach the simulation.
TEST_F(CollisionMonitorTest, ABodyDestroyedWhileTheDialogIsOpenIsNotApplied) {
  auto* second = Add<morvex::RigidBodyPlane>(morvex::RigidBodyPlaneClsid, "Wall");
  second->GetBoundedObject();
  Simulation().AddCollisionPair(*spout_, *second, receiver_->HitSlot(), 0);
  Simulation().AddCollisionPair(*spout_, *floor_, receiver_->HitSlot(), 0);
  auto dialog = OpenDialog();
  ASSERT_EQ(Table(*dialog).rowCount(), 2);
  scene_->RemoveChild(*second, true);
  dialog->accept();
  ASSERT_EQ(Simulation().GetCollisionPairCount(), 1);
  EXPECT_EQ(Simulation().GetCollisionPairAtIndex(0).GetObject2(), static_cast<morvex::RigidBody*>(floor_));
}

// A simulation item placed in the scene lists the bodies of its own tree.
TEST_F(CollisionMonitorTest, ASimulationInTheTreeListsItsOwnScene) {
  auto* simulation = Add<morvex::RigidBodySimulation>(morvex::RigidBodySimulationClsid, "Physics");
  std::unique_ptr<SceneItemDlg> dialog(host_->Plugin().CreateSceneItemDialog(simulation, nullptr));
  ASSERT_NE(dialog, nullptr);
  dialog->findChild<QPushButton*>("addButton")->click();
  EXPECT_EQ(Texts(Combo(*dialog, 0, 0)), (QStringList{"", "Floor", "Spout"}));
}

}  // namespace
