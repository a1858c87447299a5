#include "RendererTestKit.h"

#include <morvex/SDK.h>

#include <morvex/CameraManager.h>

#include <GL/glew.h>

namespace morvexgltest {

void LoggingRenderer::PushMaterial(const morvex::Material& material) {
  log_.push_back("push:" + material.GetInstanceName());
  OpenGLRenderer::PushMaterial(material);
}

void LoggingRenderer::PopMaterial(const morvex::Material& material) {
  log_.push_back("pop:" + material.GetInstanceName());
  OpenGLRenderer::PopMaterial(material);
}

void LoggingRenderer::PushMatrix() {
  ++pushMatrixCount;
  OpenGLRenderer::PushMatrix();
}

void TestPickable::RenderPickable(double, morvex::IRenderer& renderer, bool) {
  if (log) {
    log->push_back("draw:" + GetInstanceName());
  }
  renderer.SetColorUB(GetId());
  glBegin(GL_QUADS);
  glVertex3f(rect[0], rect[1], 0.0f);
  glVertex3f(rect[2], rect[1], 0.0f);
  glVertex3f(rect[2], rect[3], 0.0f);
  glVertex3f(rect[0], rect[3], 0.0f);
  glEnd();
  if (onNextDraw) {
    auto action = std::move(onNextDraw);
    onNextDraw = nullptr;
    action(renderer);
  }
}

void TestPickable::RenderPost(double time, morvex::IRenderer& renderer) {
  if (log) {
    log->push_back("post:" + GetInstanceName());
  }
  PickableSceneItem::RenderPost(time, renderer);
}

TestScene::TestScene() = default;

TestScene::~TestScene() {
  if (camera_ && morvex::CameraManager::GetInstance().GetActiveCamera() == camera_) {
    morvex::CameraManager::GetInstance().SetActiveCamera(nullptr);
  }
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    (*it)->Release();
  }
}

morvex::Material& TestScene::AddMaterial(const std::string& name, bool transparent) {
  morvex::Material& material = Add<morvex::Material>();
  material.SetInstanceName(name);
  material.SetIsTransparent(transparent);
  return material;
}

TestPickable& TestScene::AddItem(const std::string& name, morvex::Material* material, float distance,
                                 std::vector<std::string>& log) {
  TestPickable& item = Add<TestPickable>();
  item.SetInstanceName(name);
  item.SetMaterial(material);
  item.SetTransformPosition(morvex::Vector3(0.0f, 0.0f, distance));
  item.log = &log;
  return item;
}

morvex::Camera& TestScene::AddActiveCamera() {
  camera_ = &Add<morvex::Camera>();
  camera_->SetPosition(morvex::Vector3(0.0f, 0.0f, 0.0f));
  morvex::CameraManager::GetInstance().SetActiveCamera(camera_);
  return *camera_;
}

void RendererTest::SetUp() {
  GLTest::SetUp();
  if (HasFatalFailure()) {
    return;
  }
  scene = std::make_unique<TestScene>();
  renderer = std::make_unique<LoggingRenderer>(log);
  renderer->Init(nullptr, morvex::Rectangle{0, 0, Width(), Height()});
}

void RendererTest::TearDown() {
  scene.reset();
  renderer.reset();
  GLTest::TearDown();
}

void SdkRendererTest::SetUp() {
  RendererTest::SetUp();
  if (HasFatalFailure()) {
    return;
  }
  morvex::SDK::GetInstance().SetRenderer(renderer.get());
}

void SdkRendererTest::TearDown() {
  for (auto it = held.rbegin(); it != held.rend(); ++it) {
    (*it)->Release();
  }
  held.clear();
  morvex::SDK::GetInstance().SetRenderer(nullptr);
  RendererTest::TearDown();
}

}  // namespace morvexgltest
