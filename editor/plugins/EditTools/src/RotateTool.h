// Turns the picked items about an axis: draws three circles round them,
// picks a circle on a left press, turns the items about its axis while the
// mouse is dragged and pushes one undo command per drag.
#pragma once

#include "DragStartTransforms.h"

#include <morvexeditorlib/VantrelTool.h>

#include <morvex/Types.h>

#include <QObject>

#include <vector>

namespace morvex {
class Camera;
class Circle;
class PickableSceneItem;
}  // namespace morvex

class RotateTool : public QObject, public VantrelTool {
  Q_OBJECT

 public:
  RotateTool();
  ~RotateTool() override;
  void OnMouseMove(morvex::Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(morvex::Mouse::ButtonEnum button) override;
  void OnMouseButtonDown(morvex::Mouse::ButtonEnum button) override;
  void Activate() override;
  void Deactivate() override;
  bool IsCheckable() override;
  QKeySequence GetShortcut() override;
  void Render(double timeMs, morvex::IRenderer& renderer) override;


 private:
  int CircleIndex(const morvex::PickableSceneItem* item) const;
  void PlaceGizmo(const std::vector<morvex::PickableSceneItem*>& picked, morvex::IRenderer& renderer);
  // False when the drag ends this frame (no bounds, or the ray missed).
  bool Drag(const std::vector<morvex::PickableSceneItem*>& picked, morvex::Camera& camera, morvex::IRenderer& renderer);

  bool dragging_ = false;
  float mouseX_ = 0.0f, mouseY_ = 0.0f;
  float previousMouseX_ = 0.0f, previousMouseY_ = 0.0f;
  bool handleTestPending_ = false;
  int selectedCircle_ = -1;
  morvex::Vector3 lastHit_{0.0f};
  morvex::Circle* circleX_;
  morvex::Circle* circleY_;
  morvex::Circle* circleZ_;
  std::vector<morvex::PickableSceneItem*> handles_;
  DragStartTransforms startTransforms_;
  bool pickPending_ = false;
  bool buttonHeld_ = false;
  bool moved_ = false;
};
