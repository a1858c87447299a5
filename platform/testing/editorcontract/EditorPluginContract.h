#pragma once
// The contract every editor plug-in module meets, checked on the deliverable
// as the editor loads it: its GetVantrelPlugin entry hands out one plug-in
// with its id, and after the one Initialise its tools come in order with
// their name, group, icon (a resource image of the module) and whether they
// stay checked, and it lists the item classes it offers dialogs for. A module
// joins with one row in its tests:
//
//   MORVEX_EDITOR_PLUGIN_CONTRACT(Solidor, {"Solidor", "423cdac2-...", {{"Union", "Solidor", ":/union.png", false}}})
//
// and `morvex_test(NAME <Module>_Contract SOURCES ... LIBS morvex_editorcontract
// ENV "QT_QPA_PLATFORM=offscreen")`, like the scene-item plug-ins' contract.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace morvex::testing {

struct ToolContract {
  std::string name;
  std::string group;
  std::string icon;
  bool checkable;
};

struct EditorPluginContract {
  std::string module;  // the file name without ".so"
  std::string pluginId;
  std::vector<ToolContract> tools;
  std::vector<std::string> dialogClsids;
};

std::ostream& operator<<(std::ostream& out, const EditorPluginContract& contract);

class EditorPluginContractTest : public ::testing::TestWithParam<EditorPluginContract> {
 protected:
  static void TearDownTestSuite();
  void SetUp() override;
};

}  // namespace morvex::testing

// At namespace scope, outside any other namespace.
#define MORVEX_EDITOR_PLUGIN_CONTRACT(Module, ...)                                                                 \
  namespace morvex::testing {                                                                                      \
  INSTANTIATE_TEST_SUITE_P(Module, EditorPluginContractTest, ::testing::Values(EditorPluginContract __VA_ARGS__)); \
  }
