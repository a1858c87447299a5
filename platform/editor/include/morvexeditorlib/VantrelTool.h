// Base of the editor's viewport tools: a name, group and icon, the mouse and
// keyboard events of the viewport while the tool is active, and one Render a
// frame. The base orders and virtual order are part of the plug-in contract.
#pragma once

#include <morvex/IKeyboardListener.h>
#include <morvex/IMouseListener.h>

#include <QKeySequence>
#include <QString>

class QWidget;
class Vantrel;

namespace morvex {
class IRenderer;
class SceneItem;
}  // namespace morvex

class VantrelTool : public morvex::IMouseListener, public morvex::IKeyboardListener {
 public:
  VantrelTool(const QString& name, const QString& group, const QString& iconPath);

  // Mouse x and y are viewport pixels, as the renderer's Unproject takes them.
  void OnMouseMove(morvex::Mouse::ButtonEnum button, int x, int y) override;
  void OnMouseButtonUp(morvex::Mouse::ButtonEnum button) override;
  void OnMouseButtonDown(morvex::Mouse::ButtonEnum button) override;
  void OnMouseWheel(int delta) override;
  virtual ~VantrelTool();
  virtual void Activate();
  virtual void Deactivate();
  // The tool's options; the editor owns what it is given and deletes it.
  virtual QWidget* GetConfigurationWidget();
  virtual void SetScene(morvex::SceneItem* scene);
  virtual morvex::SceneItem* GetScene();
  virtual void SetVantrel(Vantrel* vantrel);
  virtual bool IsCheckable();
  virtual QKeySequence GetShortcut();
  // Called once a frame while the tool is active, with the camera's
  // projection current and no view on the modelview stack: tools that draw
  // or unproject multiply the active camera's local matrix in themselves.
  virtual void Render(double timeMs, morvex::IRenderer& renderer);
  void OnKeyDown(morvex::Keyboard::Key key) override;
  void OnKeyUp(morvex::Keyboard::Key key) override;

  const QString& GetName() const;
  const QString& GetGroup() const;
  const QString& GetIcon() const;
  const QString& GetHelpText() const;
  bool IsActive() const;

 protected:
  void SetHelpText(const QString& text);
  Vantrel* GetVantrel() const;

  Vantrel* vantrel_ = nullptr;
  morvex::SceneItem* scene_ = nullptr;

 private:
  QString name_, group_, icon_, helpText_;
  bool active_ = false;
};
