// Moves the picked items along an axis or in a plane: draws a gizmo of three
// arrows and three plane handles at their centre, picks a handle on a left
// press, moves the items while the mouse is dragged and pushes one undo
// command per drag.
#pragma once

#include "DragStartTransforms.h"

#include <morvexeditorlib/VantrelTool.h>

#include <morvex/Types.h>

#include <QObject>

#include <vector>

namespace morvex {
class Camera;
class Cone;
class Cylinder;
class PickableSceneItem;
class PlaneSceneItem;
}  // namespace morvex

class MoveTool : public QObject, public VantrelTool {
  Q_OBJECT

 public:
  MoveTool();
  ~MoveTool() override;
  void OnMouseMove(morvex::Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(morvex::Mouse::ButtonEnum button) override;
  void OnMouseButtonDown(morvex::Mouse::ButtonEnum button) override;
  void Activate() override;
  void Deactivate() override;
  bool IsCheckable() override;
  QKeySequence GetShortcut() override;
  void Render(double timeMs, morvex::IRenderer& renderer) override;
  void OnKeyDown(morvex::Keyboard::Key key) override;
  void OnKeyUp(morvex::Keyboard::Key key) override;


 private:
  bool IsGizmo(const morvex::PickableSceneItem* item) const;
  int HandleIndex(const morvex::PickableSceneItem* item) const;
  void PlaceGizmo(const std::vector<morvex::PickableSceneItem*>& picked, morvex::PickableSceneItem& first,
                  const morvex::Vector3& cameraPosition, float sphereRadius, morvex::IRenderer& renderer);
  void Drag(const std::vector<morvex::PickableSceneItem*>& picked, morvex::PickableSceneItem& first,
            const morvex::Vector3& sphereCentre, morvex::Camera& camera, morvex::IRenderer& renderer);

  bool dragging_ = false;
  float mouseX_ = 0.0f, mouseY_ = 0.0f;
  float previousMouseX_ = 0.0f, previousMouseY_ = 0.0f;
  bool handleTestPending_ = false;
  int selectedHandle_ = -1;
  bool globalAxes_ = false;
  morvex::Vector3 lastHit_{0.0f};
  morvex::PickableSceneItem* firstPicked_ = nullptr;
  morvex::Cone* coneX_;
  morvex::Cylinder* cylinderX_;
  morvex::Cone* coneY_;
  morvex::Cylinder* cylinderY_;
  morvex::Cone* coneZ_;
  morvex::Cylinder* cylinderZ_;
  morvex::PlaneSceneItem* plane1_;
  morvex::PlaneSceneItem* plane2_;
  morvex::PlaneSceneItem* plane3_;
  std::vector<morvex::PickableSceneItem*> handles_;
  DragStartTransforms startTransforms_;
  bool pickPending_ = false;
  bool buttonHeld_ = false;
  // Whether this drag moved the items, even when its last frame missed the plane.
  bool moved_ = false;
};
