// The core's process-wide state put back between tests: the SDK (scene,
// factories, plug-ins, systems, listeners), the mesh and pickable registries,
// the keyboard, the mouse and the cameras' input capture. Component
// factories stay registered: they are the modules' own static objects, which
// list themselves once per process; the registries of live cameras,
// materials, shaders and textures empty as those objects go.
#pragma once

#include <gtest/gtest.h>

namespace morvex::testing {

// Resets every singleton named above.
void ResetCore();

// A fixture whose tests start and end on a reset core.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace morvex::testing
