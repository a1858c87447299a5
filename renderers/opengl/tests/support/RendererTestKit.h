// What the renderer's GL tests share: a window with an initialised renderer
// that also logs material switches, pickable items that log their drawing and
// paint their picking colour, and factories to make core items with.
#pragma once

#include "GLTest.h"
#include "OpenGLRenderer.h"

#include <morvex/Camera.h>
#include <morvex/Material.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/SceneItemFactory.h>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace morvexgltest {

// The real renderer, logging "push:<material>" and "pop:<material>" into log
// and counting matrix pushes.
class LoggingRenderer : public morvex::OpenGLRenderer {
 public:
  explicit LoggingRenderer(std::vector<std::string>& log) : log_(log) {}
  void PushMaterial(const morvex::Material& material) override;
  void PopMaterial(const morvex::Material& material) override;
  void PushMatrix() override;

  int pushMatrixCount = 0;

 private:
  std::vector<std::string>& log_;
};

// A pickable item that logs "draw:<name>" whenever it draws and fills a
// rectangle of item space (z = 0) in its picking colour, its id.
class TestPickable : public morvex::PickableSceneItem {
 public:
  explicit TestPickable(morvex::AbstractSceneItemFactory& factory) : PickableSceneItem(factory) {}
  void RenderPickable(double time, morvex::IRenderer& renderer, bool pickPass) override;
  void RenderPost(double time, morvex::IRenderer& renderer) override;
  // The item's own answer when set, whatever its material says.
  bool GetIsTransparent() const override {
    return transparent.has_value() ? *transparent : PickableSceneItem::GetIsTransparent();
  }

  std::vector<std::string>* log = nullptr;
  std::optional<bool> transparent;
  float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // x0, y0, x1, y1
  // Runs once, on the next draw, for items that act while the queue draws them.
  std::function<void(morvex::IRenderer&)> onNextDraw;
};

// Owns the factories and holds one reference on every item a test makes,
// released (last made first) before the renderer goes.
class TestScene {
 public:
  TestScene();
  ~TestScene();
  morvex::Material& AddMaterial(const std::string& name, bool transparent);
  TestPickable& AddItem(const std::string& name, morvex::Material* material, float distance,
                        std::vector<std::string>& log);
  // A camera at the origin, made the active one until the scene goes.
  morvex::Camera& AddActiveCamera();
  template <class T>
  T& Add() {
    auto factory =
        std::make_unique<morvex::SceneItemFactory<T>>(morvex::SceneItemType::Extension, "{test}", "Test", "Test", 0);
    T* item = static_cast<T*>(factory->Create());
    item->AddRef();
    factories_.push_back(std::move(factory));
    items_.push_back(item);
    return *item;
  }

 private:
  std::vector<std::unique_ptr<morvex::AbstractSceneItemFactory>> factories_;
  std::vector<morvex::SceneItem*> items_;
  morvex::Camera* camera_ = nullptr;
};

// A window of 64 x 64 with a renderer made and initialised on its context.
class RendererTest : public GLTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::vector<std::string> log;
  std::unique_ptr<TestScene> scene;
  std::unique_ptr<LoggingRenderer> renderer;
};

// A RendererTest whose renderer is the SDK's, so the SDK's factories make the
// renderer's items; Hold keeps one reference on an item until the test ends
// (released last held first, before the renderer goes).
class SdkRendererTest : public RendererTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <class T>
  T& Hold(T& item) {
    item.AddRef();
    held.push_back(&item);
    return item;
  }

  std::vector<morvex::SceneItem*> held;
};

}  // namespace morvexgltest
