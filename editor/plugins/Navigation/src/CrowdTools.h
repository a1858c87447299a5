// Two crowd tools: one adds an agent where the user clicks on the crowd's
// navigation mesh, the other sends the crowd to the clicked point.
#pragma once

#include <morvexeditorlib/VantrelTool.h>

#include <QObject>

class QComboBox;

namespace morvex {
class NavMeshCrowd;
}

class AgentTool : public QObject, public VantrelTool {
  Q_OBJECT

 public:
  AgentTool();
  void OnMouseMove(morvex::Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(morvex::Mouse::ButtonEnum button) override;
  bool IsCheckable() override;
  // The scene's crowds, refilled at every call; the editor owns the list.
  QWidget* GetConfigurationWidget() override;
  void Render(double timeMs, morvex::IRenderer& renderer) override;

 private:
  QComboBox* options_ = nullptr;
  float mouseX_ = 0.0f, mouseY_ = 0.0f;
  bool requestPending_ = false;
};

class TargetTool : public QObject, public VantrelTool {
  Q_OBJECT

 public:
  TargetTool();
  void OnMouseMove(morvex::Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(morvex::Mouse::ButtonEnum button) override;
  bool IsCheckable() override;
  QWidget* GetConfigurationWidget() override;
  // A request that finds no ground stays pending and tries again each frame.
  void Render(double timeMs, morvex::IRenderer& renderer) override;

 private:
  QComboBox* options_ = nullptr;
  float mouseX_ = 0.0f, mouseY_ = 0.0f;
  bool requestPending_ = false;
};
