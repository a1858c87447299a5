// The active camera's view on the renderer's modelview stack for the length
// of a scope. Tools render before the scene, when the stack holds no view:
// their picks and unprojections must see what the render queue draws under
// that view. The stack stays balanced when the scope is left by an exception
// ("Couldn't unproject point").
#pragma once

#include <morvex/Camera.h>
#include <morvex/IRenderer.h>

class CameraView {
 public:
  // Without a camera the scope pushes nothing.
  CameraView(morvex::IRenderer& renderer, morvex::Camera* camera) : renderer_(renderer), pushed_(camera != nullptr) {
    if (!pushed_) return;
    renderer_.PushMatrix();
    renderer_.MultiplyMatrix(camera->GetLocalMatrix());
  }
  ~CameraView() {
    if (pushed_) renderer_.PopMatrix();
  }
  CameraView(const CameraView&) = delete;
  CameraView& operator=(const CameraView&) = delete;

 private:
  morvex::IRenderer& renderer_;
  bool pushed_;
};
