#pragma once
// Editor plug-ins in a viewport: a real renderer in a 128 x 128 window, a
// scene of a camera on +Z looking at the origin, and the plug-in module
// (by file name, from the build's module folder) loaded through the editor
// test host. Helpers turn world points into the mouse positions the tools take.

#include "EditorHost.h"
#include "RendererGLTest.h"

#include <morvex/BoxSceneItem.h>
#include <morvex/Camera.h>
#include <morvex/IRenderer.h>
#include <morvex/Types.h>

#include <memory>
#include <string>

class EditorViewTest : public RendererGLTest {
 protected:
  explicit EditorViewTest(const std::string& moduleFile) : RendererGLTest(128, 128), moduleFile_(moduleFile) {}
  void SetUp() override;
  void TearDown() override;

  EditorHost& Host() { return *host_; }
  morvex::SceneItem& Scene() { return *scene_; }
  morvex::Camera& ViewCamera() { return *camera_; }

  // One frame: the renderer clears, then the SDK renders the scene with the
  // active tool first.
  void Frame();
  // A box of half-size `half` at `position`, under the camera, in a stock colour.
  morvex::BoxSceneItem& AddBox(const morvex::Vector3& position, float half = 0.25f, int stockMaterial = 0);

  // The viewport pixel (x right, y down, as the mouse gives it) that shows a world point.
  morvex::Vector2 MouseAt(const morvex::Vector3& world) const;
  // Where the ray under a mouse position meets the plane through `point` with `normal`.
  morvex::Vector3 RayOnPlane(const morvex::Vector2& mouse, const morvex::Vector3& normal,
                             const morvex::Vector3& point) const;
  // Presses and releases the left button at a mouse position, a frame after each.
  void Click(const morvex::Vector2& mouse);

 private:
  std::string moduleFile_;
  morvex::SceneItem* scene_ = nullptr;
  morvex::Camera* camera_ = nullptr;
  std::unique_ptr<EditorHost> host_;
  double time_ = 0.0;
};
