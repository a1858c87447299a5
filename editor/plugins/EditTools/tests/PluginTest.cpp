// The plug-in as the editor loads it: its id, its tools in order with their
// names, groups, icons, shortcuts and help, the Qt casts the editor uses to
// find them, the icons while the module is loaded, and the interaction
// item's dialog and context menu.
#include "CoreTest.h"
#include "ModuleDirectory.h"
#include "support/EditToolsTest.h"

#include <morvexeditorlib/SceneItemDlg.h>
#include <morvexeditorlib/VantrelPlugin.h>
#include <morvexeditorlib/VantrelTool.h>

#include <morvex/Group.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemFactory.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

const char* const kClsid = "{d93ad664-d939-43f6-bc55-6c23b4f823a2}";

// An item whose class has the given CLSID; the factory outlives the item.
struct ItemOfClass {
  explicit ItemOfClass(const std::string& clsid)
      : factory(morvex::SceneItemType::Group, clsid, "Interaction", "Test", 0), item(new morvex::Group(factory)) {}
  morvex::SceneItemFactory<morvex::Group> factory;
  morvex::RCPtr<morvex::SceneItem> item;
};

TEST_F(EditToolsTest, PluginListsItsFourToolsInOrder) {
  VantrelPlugin& plugin = Host().Plugin();
  EXPECT_EQ(plugin.GetPluginId(), "8adf5386-cfb8-473a-a2d3-e2af42a31265");
  const struct {
    const char *name, *icon, *help;
    QKeySequence shortcut;
  } expected[] = {
      {"Pick", ":/pick.png", "LMB to pick an object. LMB + CTRL to pick multiple objects.",
       QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"Move", ":/move.png", "LMB drag object axis to move picked object. G = Global, L = Local.",
       QKeySequence(Qt::CTRL | Qt::Key_W)},
      {"Rotate", ":/rotate.png", "LMB drag object axis to rotate picked object.", QKeySequence(Qt::CTRL | Qt::Key_E)},
      {"Add", ":/add.png", "LMB to add. Change object type via tool options.", QKeySequence()},
  };
  ASSERT_EQ(plugin.GetTools().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    VantrelTool* tool = plugin.GetTools()[i];
    EXPECT_EQ(tool->GetName(), expected[i].name);
    EXPECT_EQ(tool->GetGroup(), "Edit") << expected[i].name;
    EXPECT_EQ(tool->GetIcon(), expected[i].icon) << expected[i].name;
    EXPECT_EQ(tool->GetHelpText(), expected[i].help) << expected[i].name;
    EXPECT_EQ(tool->GetShortcut(), expected[i].shortcut) << expected[i].name;
    EXPECT_TRUE(tool->IsCheckable()) << expected[i].name;
  }
}

TEST_F(EditToolsTest, QtCastsFindThePluginAndTheToolsByClassName) {
  auto* pluginObject = dynamic_cast<QObject*>(&Host().Plugin());
  ASSERT_NE(pluginObject, nullptr);
  EXPECT_STREQ(pluginObject->metaObject()->className(), "InteractionUIPlugin");
  EXPECT_EQ(pluginObject->qt_metacast("InteractionUIPlugin"), static_cast<void*>(pluginObject));
  EXPECT_EQ(pluginObject->qt_metacast("VantrelPlugin"), static_cast<void*>(&Host().Plugin()));

  const char* const classes[] = {"PickTool", "MoveTool", "RotateTool", "AddTool"};
  for (std::size_t i = 0; i < 4; ++i) {
    VantrelTool* tool = Host().Plugin().GetTools()[i];
    auto* object = dynamic_cast<QObject*>(tool);
    ASSERT_NE(object, nullptr) << classes[i];
    EXPECT_STREQ(object->metaObject()->className(), classes[i]);
    EXPECT_EQ(object->qt_metacast("VantrelTool"), static_cast<void*>(tool)) << classes[i];
    EXPECT_EQ(object->qt_metacast("PickToolInterface") != nullptr, i == 0) << classes[i];
  }
}

TEST(EditToolsModule, IconsOpenAsImagesUntilTheModuleUnloads) {
  EnsureApplication();
  morvex::testing::ResetCore();
  const char* const icons[] = {":/pick.png", ":/move.png", ":/rotate.png", ":/add.png", ":/play.png", ":/pan.png"};
  {
    EditorHost host(QString::fromStdString(morvex::testing::ModulePath("ext_EditTools")));
    for (const char* icon : icons) EXPECT_FALSE(QImage(icon).isNull()) << icon;
  }
  for (const char* icon : icons) EXPECT_FALSE(QFile::exists(icon)) << icon;
  morvex::testing::ResetCore();
}

TEST_F(EditToolsTest, DialogOnlyForTheExactClsid) {
  const struct {
    const char* clsid;
    bool offered;
  } cases[] = {
      {kClsid, true},
      {"{D93AD664-D939-43F6-BC55-6C23B4F823A2}", false},
      {"d93ad664-d939-43f6-bc55-6c23b4f823a2", false},
      {"", false},
  };
  for (const auto& c : cases) {
    ItemOfClass of(c.clsid);
    morvex::RCPtr<morvex::SceneItem>& item = of.item;
    std::unique_ptr<SceneItemDlg> dialog(Host().Plugin().CreateSceneItemDialog(item.get(), nullptr));
    EXPECT_EQ(dialog != nullptr, c.offered) << c.clsid;
    std::unique_ptr<QMenu> menu(Host().Plugin().CreateContextMenu(item.get(), nullptr));
    EXPECT_EQ(menu != nullptr, c.offered) << c.clsid;
  }
  EXPECT_EQ(Host().Plugin().CreateSceneItemObject(nullptr, nullptr), nullptr);
}

TEST_F(EditToolsTest, ContextMenuAddsOneActionCarryingTheItem) {
  ItemOfClass of(kClsid);
  morvex::RCPtr<morvex::SceneItem>& item = of.item;
  QMenu given;
  EXPECT_EQ(Host().Plugin().CreateContextMenu(item.get(), &given), &given);
  ASSERT_EQ(given.actions().size(), 1);
  QAction* action = given.actions()[0];
  EXPECT_EQ(action->text(), "My custom menu");
  EXPECT_EQ(action->parent(), &given);
  EXPECT_EQ(action->data().value<void*>(), static_cast<void*>(item.get()));
  action->trigger();

  std::unique_ptr<QMenu> made(Host().Plugin().CreateContextMenu(item.get(), nullptr));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parent(), nullptr);
  EXPECT_EQ(made->actions().size(), 1);
}

TEST_F(EditToolsTest, DialogFormShowsTheNameRenamesOnceOnOkAndCancelKeepsIt) {
  ItemOfClass of(kClsid);
  morvex::RCPtr<morvex::SceneItem>& item = of.item;
  item->SetInstanceName("Before");
  {
    std::unique_ptr<SceneItemDlg> dialog(Host().Plugin().CreateSceneItemDialog(item.get(), nullptr));
    EXPECT_EQ(dialog->objectName(), "InteractionDlg");
    EXPECT_EQ(dialog->size(), QSize(400, 293));
    EXPECT_EQ(dialog->windowTitle(), "Interaction");
    auto* label = dialog->findChild<QLabel*>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Name:");
    for (const char* name : {"gridLayout", "buttonBox", "groupBox", "formLayout", "nameEditor"})
      EXPECT_NE(dialog->findChild<QObject*>(name), nullptr) << name;
    dialog->show();
    auto* editor = dialog->findChild<QLineEdit*>("nameEditor");
    EXPECT_EQ(editor->text(), "Before");
    editor->setText("After");
    dialog->accept();
    dialog->accept();
    EXPECT_EQ(item->GetInstanceName(), "After");
  }
  {
    std::unique_ptr<SceneItemDlg> dialog(Host().Plugin().CreateSceneItemDialog(item.get(), nullptr));
    dialog->show();
    dialog->findChild<QLineEdit*>("nameEditor")->setText("Ignored");
    dialog->reject();
    EXPECT_EQ(item->GetInstanceName(), "After");
  }
}

}  // namespace
