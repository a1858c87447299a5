#include "EditorViewTest.h"

#include "ModuleDirectory.h"

#include <morvex/MaterialManager.h>
#include <morvex/SDK.h>

#include <glm/gtc/matrix_transform.hpp>

#include <string>

namespace {

glm::mat4 Projection(const morvex::Camera& camera) {
  return glm::perspective(glm::radians(camera.GetFieldOfView()), 1.0f, camera.GetNearClipPlane(),
                          camera.GetFarClipPlane());
}

}  // namespace

void EditorViewTest::SetUp() {
  EnsureApplication();
  RendererGLTest::SetUp();
  if (HasFatalFailure()) return;
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  sdk.OnSize(Width(), Height());
  scene_ = sdk.CreateSceneItem(morvex::SceneItemType::Group);
  sdk.SetScene(scene_);
  camera_ = static_cast<morvex::Camera*>(sdk.CreateSceneItem(morvex::SceneItemType::Camera));
  camera_->SetPosition({0.0f, 0.0f, 10.0f});
  camera_->SetLookAt({0.0f, 0.0f, 0.0f});
  scene_->InsertChildAtIndex(*camera_, -1);
  camera_->SetActive(true);
  camera_->OnSize(Width(), Height());
  host_ = std::make_unique<EditorHost>(QString::fromStdString(morvex::testing::ModuleDirectory() + "/" + moduleFile_),
                                       scene_);
  // Tools render before the scene, with the projection the camera set in
  // the frame before.
  Frame();
}

void EditorViewTest::TearDown() {
  host_.reset();
  RendererGLTest::TearDown();
}

void EditorViewTest::Frame() {
  renderer_->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  time_ += 16.0;
  host_->Frame(time_);
}

morvex::BoxSceneItem& EditorViewTest::AddBox(const morvex::Vector3& position, float half, int stockMaterial) {
  auto* box = static_cast<morvex::BoxSceneItem*>(
      morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::BoxSceneItem));
  box->SetMin(morvex::Vector3(-half));
  box->SetMax(morvex::Vector3(half));
  box->SetTransformPosition(position);
  box->SetMaterial(morvex::MaterialManager::GetInstance().GetStockMaterial(stockMaterial));
  camera_->InsertChildAtIndex(*box, -1);
  return *box;
}

morvex::Vector2 EditorViewTest::MouseAt(const morvex::Vector3& world) const {
  const glm::vec3 window =
      glm::project(world, camera_->GetLocalMatrix(), Projection(*camera_),
                   glm::vec4(0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height())));
  // The renderer unprojects a mouse row y as window row height - y.
  return {window.x, static_cast<float>(Height()) - window.y};
}

morvex::Vector3 EditorViewTest::RayOnPlane(const morvex::Vector2& mouse, const morvex::Vector3& normal,
                                           const morvex::Vector3& point) const {
  const glm::vec4 viewport(0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height()));
  // The host hands the tools whole pixels, truncated as the tools truncate.
  const glm::vec3 x(std::trunc(mouse.x), static_cast<float>(Height()) - std::trunc(mouse.y), 0.0f);
  const glm::vec3 nearPoint = glm::unProject(x, camera_->GetLocalMatrix(), Projection(*camera_), viewport);
  const glm::vec3 farPoint =
      glm::unProject(glm::vec3(x.x, x.y, 1.0f), camera_->GetLocalMatrix(), Projection(*camera_), viewport);
  const glm::vec3 d = farPoint - nearPoint;
  const float s = glm::dot(normal, point - nearPoint) / glm::dot(normal, d);
  return nearPoint + s * d;
}

void EditorViewTest::Click(const morvex::Vector2& mouse) {
  Host().MouseMove(static_cast<int>(mouse.x), static_cast<int>(mouse.y));
  Host().Press(morvex::Mouse::LEFT);
  Frame();
  Host().Release(morvex::Mouse::LEFT);
  Frame();
}
