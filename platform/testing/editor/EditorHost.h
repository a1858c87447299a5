#pragma once
// Drives one editor plug-in as the editor does, for tests: loads it by path,
// hands it the editor and the scene, calls Initialise once, gives each tool
// the editor and the scene, forwards viewport events (through the SDK, so the
// core's Mouse, Keyboard and the capturing camera see them too) and one
// Render a frame to the active tool only. At the end it deletes the option
// widgets it was handed, then the tools, then unloads the module.

#include <morvexeditorlib/Vantrel.h>
#include <morvexeditorlib/VantrelPluginLoader.h>

#include <morvex/Keyboard.h>
#include <morvex/Mouse.h>
#include <morvex/SceneRenderer.h>

#include <QString>

#include <string>
#include <vector>

class VantrelPlugin;
class VantrelTool;
class QApplication;
class QWidget;

namespace morvex {
class SceneItem;
}

// The one QApplication of the test program, made on first use (run the tests
// with QT_QPA_PLATFORM=offscreen).
QApplication& EnsureApplication();

// The core's key for a Qt key code; keys it has no name for are UNDEFINED.
morvex::Keyboard::Key KeyFromQt(int qtKey);

class EditorHost : private morvex::SceneRenderer::Callback {
 public:
  // Loads and initialises the plug-in; the scene is the SDK's unless given
  // (a new group becomes the SDK's scene when it has none).
  explicit EditorHost(const QString& modulePath, morvex::SceneItem* scene = nullptr);
  ~EditorHost() override;
  EditorHost(const EditorHost&) = delete;
  EditorHost& operator=(const EditorHost&) = delete;

  VantrelPlugin& Plugin() { return *plugin_; }
  Vantrel& Editor() { return vantrel_; }
  VantrelTool& Tool(const QString& name);

  // Deactivates the tool that was active, then activates this one (null: none).
  void Activate(VantrelTool* tool);
  VantrelTool* ActiveTool() const { return active_; }
  // The tool's options, as the editor shows them; the host deletes it at the end.
  QWidget* ConfigurationWidget(VantrelTool& tool);

  void MouseMove(int x, int y, morvex::Mouse::ButtonEnum button = morvex::Mouse::UNDEFINED);
  void Press(morvex::Mouse::ButtonEnum button);
  void Release(morvex::Mouse::ButtonEnum button);
  void Wheel(int delta);
  void KeyDown(int qtKey);
  void KeyUp(int qtKey);

  // One frame of the SDK on the scene; the active tool renders first, with
  // the projection the camera left from the frame before.
  void Frame(double timeMs);

  // Lines the host logged: a tool's failure during its Render names the tool.
  const std::vector<std::string>& Log() const { return log_; }

 private:
  void RenderCallback(double time, morvex::IRenderer& renderer) override;

  VantrelPluginLoader loader_;
  Vantrel vantrel_;
  VantrelPlugin* plugin_ = nullptr;
  morvex::SceneItem* scene_ = nullptr;
  VantrelTool* active_ = nullptr;
  std::vector<QWidget*> widgets_;
  std::vector<std::string> log_;
};
