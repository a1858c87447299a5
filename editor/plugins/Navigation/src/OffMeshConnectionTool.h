// Adds an off-mesh connection of a tiled navigation mesh between two clicked
// points, or removes the one whose end is Shift-clicked; each edit is one
// undo command. ESC abandons a started connection.
#pragma once

#include <morvexeditorlib/VantrelTool.h>

#include <morvex/Types.h>

#include <QObject>

class QComboBox;
class QRadioButton;

class OffMeshConnectionTool : public QObject, public VantrelTool {
  Q_OBJECT

 public:
  OffMeshConnectionTool();
  void OnMouseMove(morvex::Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(morvex::Mouse::ButtonEnum button) override;
  bool IsCheckable() override;
  // The list of tiled meshes stays empty until the options are asked for a
  // second time; until then the scene's first tiled mesh is used.
  QWidget* GetConfigurationWidget() override;
  void Render(double timeMs, morvex::IRenderer& renderer) override;
  void OnKeyDown(morvex::Keyboard::Key key) override;

 private:
  enum Step { WaitingForStart = 0, StartGiven = 1, AddRequested = 2, RemovalRequested = 3 };
  void Restart();

  QWidget* options_ = nullptr;
  QComboBox* meshes_ = nullptr;
  QRadioButton* bidirectional_ = nullptr;
  QRadioButton* unidirectional_ = nullptr;
  float mouseX_ = 0.0f, mouseY_ = 0.0f;
  float startX_ = 0.0f, startY_ = 0.0f;
  float endX_ = 0.0f, endY_ = 0.0f;
  int step_ = WaitingForStart;
  // The start point is taken in the first frame after its click, with the
  // view as it was then: turning the camera before the end click must not
  // move it.
  bool startHitPending_ = false;
  bool haveStartHit_ = false;
  int startMeshId_ = 0;
  morvex::Vector3 startHit_{0.0f};
};
