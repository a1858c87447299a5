// Selects items with the mouse: while active, the active camera picks.
#pragma once

#include "PickToolInterface.h"

#include <morvexeditorlib/VantrelTool.h>

#include <QObject>

class PickTool : public QObject, public VantrelTool, public PickToolInterface {
  Q_OBJECT

 public:
  PickTool();
  void OnMouseMove(morvex::Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(morvex::Mouse::ButtonEnum button) override;
  void Activate() override;
  void Deactivate() override;
  QWidget* GetConfigurationWidget() override;
  bool IsCheckable() override;
  QKeySequence GetShortcut() override;
  void Render(double timeMs, morvex::IRenderer& renderer) override;
};
