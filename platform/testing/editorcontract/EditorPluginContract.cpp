#include "EditorPluginContract.h"

#include "CoreTest.h"
#include "EditorHost.h"
#include "ModuleDirectory.h"

#include <morvexeditorlib/VantrelPlugin.h>
#include <morvexeditorlib/VantrelTool.h>

#include <morvex/ModuleHandle.h>

#include <QImage>

#include <memory>

namespace morvex::testing {

namespace {

std::unique_ptr<EditorHost>& Host() {
  static std::unique_ptr<EditorHost> host;
  return host;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const EditorPluginContract& contract) { return out << contract.module; }

// The plug-in is loaded and initialised once, as the editor does: the loader
// may keep the module after it is closed, and Initialise runs once only.
void EditorPluginContractTest::SetUp() {
  if (Host()) return;
  EnsureApplication();
  ResetCore();
  Host() = std::make_unique<EditorHost>(QString::fromStdString(ModulePath(GetParam().module)));
}

void EditorPluginContractTest::TearDownTestSuite() {
  Host().reset();
  ResetCore();
}

TEST_P(EditorPluginContractTest, TheEntryHandsOutOnePluginWithItsId) {
  ModuleHandle module(ModulePath(GetParam().module));
  ASSERT_TRUE(module.IsOpen()) << module.Error();
  auto entry = module.Entry<GetVantrelPluginFunction>("GetVantrelPlugin");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(), entry());
  EXPECT_EQ(entry(), &Host()->Plugin());
  EXPECT_EQ(Host()->Plugin().GetPluginId().toStdString(), GetParam().pluginId);
}

TEST_P(EditorPluginContractTest, ToolsComeInOrderWithTheirDescriptions) {
  const std::vector<VantrelTool*>& tools = Host()->Plugin().GetTools();
  const std::vector<ToolContract>& rows = GetParam().tools;
  EXPECT_EQ(tools.size(), rows.size());
  for (size_t i = 0; i < rows.size() && i < tools.size(); ++i) {
    const ToolContract& row = rows[i];
    SCOPED_TRACE(row.name);
    VantrelTool* tool = tools[i];
    if (tool == nullptr) {
      ADD_FAILURE() << "no tool at " << i;
      continue;
    }
    EXPECT_EQ(tool->GetName().toStdString(), row.name);
    EXPECT_EQ(tool->GetGroup().toStdString(), row.group);
    EXPECT_EQ(tool->GetIcon().toStdString(), row.icon);
    EXPECT_FALSE(QImage(tool->GetIcon()).isNull()) << "the icon is an image of the module's resources";
    EXPECT_EQ(tool->IsCheckable(), row.checkable);
  }
}

TEST_P(EditorPluginContractTest, ListsTheItemClassesItOffersDialogsFor) {
  std::vector<std::string> listed;
  for (const QString& clsid : Host()->Plugin().GetClsidList()) listed.push_back(clsid.toStdString());
  EXPECT_EQ(listed, GetParam().dialogClsids);
}

}  // namespace morvex::testing
