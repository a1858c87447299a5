#pragma once
// The contract every core plug-in module meets, checked on the deliverable as
// a host loads it: its GetPlugin entry hands out one plug-in with its id, and
// after the one Initialise the core runs its factories come in order with
// their type, CLSID, type name, group and flags, each found by its exact
// CLSID only, each making its items through the SDK. A module joins with one
// row in its tests:
//
//   MORVEX_PLUGIN_CONTRACT(Geometry, {"Geometry", "6bc48e9c-...", {{SceneItemType::Extension, ...}, ...}})
//
// and `morvex_test(NAME <Module>_Contract SOURCES ... LIBS morvex_plugincontract)`.
// The module is loaded once per test executable, so a row per executable.
// Editor plug-ins join with their own row type and suite beside this one.

#include "CoreTest.h"

#include <morvex/Types.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace morvex::testing {

struct FactoryContract {
  SceneItemType type;
  std::string clsid;
  std::string typeName;
  std::string group;
  std::uint8_t flags;
  // False for a factory that only reserves its CLSID and makes no item yet.
  bool makesItems = true;
};

struct PluginContract {
  std::string module;  // the file name without ".so"
  std::string pluginId;
  std::vector<FactoryContract> factories;
  // Initialise needs a current GL context (the contract opens a window).
  bool needsGLContext = false;
};

std::ostream& operator<<(std::ostream& out, const PluginContract& contract);

class PluginContractTest : public ::testing::TestWithParam<PluginContract> {
 protected:
  static void TearDownTestSuite();
  void SetUp() override;
};

}  // namespace morvex::testing

// At namespace scope, outside any other namespace.
#define MORVEX_PLUGIN_CONTRACT(Module, ...)                                                            \
  namespace morvex::testing {                                                                          \
  INSTANTIATE_TEST_SUITE_P(Module, PluginContractTest, ::testing::Values(PluginContract __VA_ARGS__)); \
  }
