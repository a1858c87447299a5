// Adds an item of the chosen kind where the user clicks: on the surface
// under the mouse, under the clicked item's parent. The kind is chosen in
// the tool's options, a list of every pickable item factory.
#pragma once

#include <morvexeditorlib/VantrelTool.h>

#include <QObject>

class QComboBox;

namespace morvex {
class AbstractSceneItemFactory;
}

class AddTool : public QObject, public VantrelTool {
  Q_OBJECT

 public:
  AddTool();
  void OnMouseMove(morvex::Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(morvex::Mouse::ButtonEnum button) override;
  void Activate() override;
  void Deactivate() override;
  // Made on the first call, without a parent: the editor owns it.
  QWidget* GetConfigurationWidget() override;
  bool IsCheckable() override;
  void Render(double timeMs, morvex::IRenderer& renderer) override;


 public Q_SLOTS:
  void OnFactoryChanged(int index);

 private:
  QComboBox* options_ = nullptr;
  bool addPending_ = false;
  float mouseX_ = 0.0f, mouseY_ = 0.0f;
  morvex::AbstractSceneItemFactory* selectedFactory_ = nullptr;
};
