// The editor framework: loading plug-ins by path, the editor's additions and
// removals, the item dialog's name field, and the test host's frame.
#include "CoreTest.h"
#include "EditorHost.h"
#include "ModuleDirectory.h"

#include <morvexeditorlib/SceneItemDlg.h>
#include <morvexeditorlib/VantrelPlugin.h>
#include <morvexeditorlib/VantrelTool.h>

#include <morvex/Exception.h>
#include <morvex/Group.h>
#include <morvex/SDK.h>

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <string>

namespace {

std::string StubPath() { return std::getenv("EDITOR_TEST_PLUGIN"); }

class FrameworkTest : public morvex::testing::CoreTest {
 protected:
  void SetUp() override {
    EnsureApplication();
    CoreTest::SetUp();
  }
};

TEST_F(FrameworkTest, LoadErrorsNameTheModuleAndTheEntry) {
  const std::string noEntry = morvex::testing::ModuleDirectory() + "/libmorvex.so";
  const struct {
    std::string path, message;
  } cases[] = {
      {"", "Cannot load editor plug-in module \"\": no path given"},
      {"/nonexistent/Plugin.so",
       "Cannot load editor plug-in module \"/nonexistent/Plugin.so\": /nonexistent/Plugin.so: cannot open shared "
       "object file: No such file or directory"},
      {noEntry, "Editor plug-in module \"" + noEntry + "\" has no entry \"GetVantrelPlugin\""},
  };
  for (const auto& c : cases) {
    VantrelPluginLoader loader;
    try {
      loader.Load(QString::fromStdString(c.path));
      ADD_FAILURE() << c.path << " loaded";
    } catch (const morvex::Exception& error) {
      EXPECT_EQ(error.GetMessage(), c.message);
    }
  }
}

TEST_F(FrameworkTest, HostInitialisesOnceAndHandsEveryToolTheEditorAndScene) {
  EditorHost host(QString::fromStdString(StubPath()));
  EXPECT_EQ(host.Plugin().GetPluginId(), "00000000-0000-0000-0000-000000000001");
  ASSERT_EQ(host.Plugin().GetTools().size(), 1u);
  VantrelTool& tool = host.Tool("Stub");
  EXPECT_EQ(tool.GetScene(), morvex::SDK::GetInstance().GetScene());
  EXPECT_EQ(tool.GetHelpText(), "Records events.");
  EXPECT_FALSE(tool.IsActive());
  host.Activate(&tool);
  EXPECT_TRUE(tool.IsActive());
  host.Activate(nullptr);
  EXPECT_FALSE(tool.IsActive());
}

TEST_F(FrameworkTest, AToolFailingInRenderIsLoggedByNameAndTheFrameGoesOn) {
  EditorHost host(QString::fromStdString(StubPath()));
  host.Activate(&host.Tool("Stub"));
  host.Frame(0.0);
  EXPECT_TRUE(host.Log().empty());
  host.KeyUp(Qt::Key_A);
  host.Frame(16.0);
  host.Frame(32.0);
  ASSERT_EQ(host.Log().size(), 2u);
  EXPECT_EQ(host.Log()[0], "Stub: Couldn't unproject point");
}

TEST_F(FrameworkTest, EditorAddsUnderTheParentOrTheSceneAndRemovesFromTheParent) {
  morvex::RCPtr<morvex::SceneItem> held(morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Group));
  morvex::SceneItem* scene = held.get();
  Vantrel editor(scene);
  morvex::SceneItem* parent = morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Group);
  editor.AddSceneItem(parent, nullptr);
  morvex::SceneItem* child = morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Group);
  editor.AddSceneItem(child, parent);
  editor.AddSceneItem(nullptr, parent);
  EXPECT_EQ(parent->GetParent(), scene);
  EXPECT_EQ(child->GetParent(), parent);
  editor.RemoveSceneItem(child);
  EXPECT_EQ(parent->GetChildCount(), 0);
  ASSERT_EQ(editor.GetCalls().size(), 3u);
  EXPECT_EQ(editor.GetCalls()[1].kind, Vantrel::Call::Add);
  EXPECT_EQ(editor.GetCalls()[1].parent, parent);
  EXPECT_EQ(editor.GetCalls()[2].kind, Vantrel::Call::Remove);
}

// A form with its own name field whose Ok button is wired to accept as well.
class NameDialog : public SceneItemDlg {
 public:
  explicit NameDialog(morvex::SceneItem* item) : SceneItemDlg(item, nullptr) {
    auto* layout = new QVBoxLayout(this);
    editor = new QLineEdit(this);
    editor->setObjectName("nameEditor");
    layout->addWidget(editor);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &SceneItemDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SceneItemDlg::reject);
  }
  int updates = 0;
  QLineEdit* editor;
  QDialogButtonBox* buttons;

 protected:
  void UpdateSceneItem() override {
    ++updates;
    SceneItemDlg::UpdateSceneItem();
  }
};

TEST_F(FrameworkTest, DialogShowsTheNameAppliesOkOnceAndCancelChangesNothing) {
  morvex::RCPtr<morvex::SceneItem> item(morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Group));
  item->SetInstanceName("Before");
  {
    NameDialog dialog(item.get());
    dialog.show();
    EXPECT_EQ(dialog.editor->text(), "Before");
    dialog.editor->setText("After");
    dialog.buttons->button(QDialogButtonBox::Ok)->click();
    dialog.accept();
    EXPECT_EQ(item->GetInstanceName(), "After");
    EXPECT_EQ(dialog.updates, 1);
  }
  {
    NameDialog dialog(item.get());
    dialog.show();
    dialog.editor->setText("Ignored");
    dialog.buttons->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(item->GetInstanceName(), "After");
    EXPECT_EQ(dialog.updates, 0);
  }
}

TEST_F(FrameworkTest, QtKeysMapToTheCoreKeys) {
  const struct {
    int qt;
    morvex::Keyboard::Key key;
  } cases[] = {
      {Qt::Key_G, morvex::Keyboard::G},
      {Qt::Key_L, morvex::Keyboard::L},
      {Qt::Key_Control, morvex::Keyboard::CONTROL},
      {Qt::Key_Shift, morvex::Keyboard::SHIFT},
      {Qt::Key_Escape, morvex::Keyboard::ESCAPE},
      {Qt::Key_Return, morvex::Keyboard::RETURN},
      {Qt::Key_Enter, morvex::Keyboard::RETURN},
      {Qt::Key_F12, morvex::Keyboard::F12},
      {Qt::Key_Delete, morvex::Keyboard::DELETE_KEY},
      {Qt::Key_Launch0, morvex::Keyboard::UNDEFINED},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyFromQt(c.qt), c.key) << c.qt;
}

}  // namespace
