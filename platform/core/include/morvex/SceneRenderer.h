// Hooks that run before or after the scene is drawn each frame (registered with the SDK).
#pragma once

namespace morvex {

class IRenderer;

namespace SceneRenderer {

class Callback {
 public:
  virtual void RenderCallback(double time, IRenderer&) = 0;

 protected:
  virtual ~Callback();
};

}  // namespace SceneRenderer
}  // namespace morvex
