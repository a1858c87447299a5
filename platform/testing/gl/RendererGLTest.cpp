#include "RendererGLTest.h"

#include "CoreTest.h"
#include "ModuleDirectory.h"

#include <morvex/MeshManager.h>
#include <morvex/SDK.h>

void RendererGLTest::SetUp() {
  GLTest::SetUp();
  if (HasFatalFailure()) return;
  morvex::testing::ResetCore();
  module_ = morvex::ModuleHandle(morvex::testing::ModulePath("morvexgl"));
  ASSERT_TRUE(module_.IsOpen()) << module_.Error();
  auto create = module_.Entry<EntryFunction>("CreateInstance");
  destroy_ = module_.Entry<EntryFunction>("DeleteInstance");
  ASSERT_NE(create, nullptr);
  ASSERT_NE(destroy_, nullptr);
  ASSERT_TRUE(create(&renderer_));
  renderer_->Init(reinterpret_cast<morvex::HWND>(Window().NativeWindow()), morvex::Rectangle{0, 0, Width(), Height()});
  morvex::SDK::GetInstance().SetRenderer(renderer_);
}

void RendererGLTest::TearDown() {
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  sdk.SetScene(nullptr);
  morvex::MeshManager::GetInstance().ResetForTests();
  if (renderer_ != nullptr) {
    sdk.SetRenderer(nullptr);
    destroy_(&renderer_);
  }
  morvex::testing::ResetCore();
  module_.Close();
  GLTest::TearDown();
}
