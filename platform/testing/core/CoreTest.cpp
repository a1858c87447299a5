#include "CoreTest.h"

#include <morvex/CameraManager.h>
#include <morvex/Keyboard.h>
#include <morvex/MeshManager.h>
#include <morvex/Mouse.h>
#include <morvex/PickableManager.h>
#include <morvex/SDK.h>

namespace morvex::testing {

void ResetCore() {
  // The scene goes first: its items release meshes and leave the pickables.
  SDK::GetInstance().ResetForTests();
  MeshManager::GetInstance().ResetForTests();
  PickableManager::GetInstance().ResetForTests();
  Keyboard::GetInstance().ResetForTests();
  Mouse::GetInstance().ResetForTests();
  CameraManager::GetInstance().SetCaptureInput(true);
}

void CoreTest::SetUp() { ResetCore(); }

void CoreTest::TearDown() { ResetCore(); }

}  // namespace morvex::testing
