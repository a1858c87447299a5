#include "EditorHost.h"

#include <morvexeditorlib/VantrelPlugin.h>
#include <morvexeditorlib/VantrelTool.h>

#include <morvex/Exception.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <iostream>
#include <stdexcept>

morvex::Keyboard::Key KeyFromQt(int qtKey) {
  using K = morvex::Keyboard;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<K::Key>(K::A + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<K::Key>(K::F1 + (qtKey - Qt::Key_F1));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<K::Key>(K::NUMPAD0 + (qtKey - Qt::Key_0));
  static const struct {
    int qt;
    K::Key key;
  } kKeys[] = {
      {Qt::Key_Backspace, K::BACK},    {Qt::Key_Tab, K::TAB},         {Qt::Key_Clear, K::CLEAR},
      {Qt::Key_Return, K::RETURN},     {Qt::Key_Enter, K::RETURN},    {Qt::Key_Shift, K::SHIFT},
      {Qt::Key_Control, K::CONTROL},   {Qt::Key_Alt, K::MENU},        {Qt::Key_Pause, K::PAUSE},
      {Qt::Key_CapsLock, K::CAPITAL},  {Qt::Key_Escape, K::ESCAPE},   {Qt::Key_Space, K::SPACE},
      {Qt::Key_PageUp, K::PRIOR},      {Qt::Key_PageDown, K::NEXT},   {Qt::Key_End, K::END},
      {Qt::Key_Home, K::HOME},         {Qt::Key_Left, K::LEFT},       {Qt::Key_Up, K::UP},
      {Qt::Key_Right, K::RIGHT},       {Qt::Key_Down, K::DOWN},       {Qt::Key_Select, K::SELECT},
      {Qt::Key_Print, K::PRINT},       {Qt::Key_Execute, K::EXECUTE}, {Qt::Key_Insert, K::INSERT},
      {Qt::Key_Delete, K::DELETE_KEY}, {Qt::Key_Help, K::HELP},       {Qt::Key_Asterisk, K::MULTIPLY},
      {Qt::Key_Plus, K::ADD},          {Qt::Key_Minus, K::SUBTRACT},  {Qt::Key_Period, K::DECIMAL},
      {Qt::Key_Slash, K::DIVIDE},      {Qt::Key_NumLock, K::NUMLOCK}, {Qt::Key_ScrollLock, K::SCROLL},
  };
  for (const auto& entry : kKeys)
    if (entry.qt == qtKey) return entry.key;
  return K::UNDEFINED;
}

QApplication& EnsureApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  // Kept for the whole test program: widgets may live until its end.
  static int argc = 1;
  static char name[] = "morvex-editor-tests";
  static char* argv[] = {name, nullptr};
  return *new QApplication(argc, argv);
}

EditorHost::EditorHost(const QString& modulePath, morvex::SceneItem* scene)
    : scene_(scene ? scene : morvex::SDK::GetInstance().GetScene()) {
  if (!scene_) {
    morvex::SDK& sdk = morvex::SDK::GetInstance();
    sdk.SetScene(sdk.CreateSceneItem(morvex::SceneItemType::Group));
    scene_ = sdk.GetScene();
  }
  plugin_ = loader_.Load(modulePath);
  vantrel_.SetScene(scene_);
  plugin_->SetVantrel(&vantrel_);
  plugin_->Initialise();
  for (VantrelTool* tool : plugin_->GetTools()) {
    tool->SetVantrel(&vantrel_);
    tool->SetScene(scene_);
  }
  morvex::SDK::GetInstance().RegisterRendererCallbackPreRender(*this);
}

EditorHost::~EditorHost() {
  morvex::SDK::GetInstance().UnRegisterRendererCallbackPreRender(*this);
  Activate(nullptr);
  // Commands on the undo stack run the plug-in's code: they go before it.
  vantrel_.GetUndoStack()->clear();
  for (QWidget* widget : widgets_) delete widget;
  // Plug-ins never delete their tools; the editor does, before the module goes.
  for (VantrelTool* tool : plugin_->GetTools()) delete tool;
  plugin_ = nullptr;
  loader_.Unload();
}

VantrelTool& EditorHost::Tool(const QString& name) {
  for (VantrelTool* tool : plugin_->GetTools())
    if (tool->GetName() == name) return *tool;
  throw std::invalid_argument("the plug-in has no tool \"" + name.toStdString() + "\"");
}

void EditorHost::Activate(VantrelTool* tool) {
  if (active_) active_->Deactivate();
  active_ = tool;
  if (active_) active_->Activate();
}

QWidget* EditorHost::ConfigurationWidget(VantrelTool& tool) {
  QWidget* widget = tool.GetConfigurationWidget();
  if (widget && std::find(widgets_.begin(), widgets_.end(), widget) == widgets_.end()) widgets_.push_back(widget);
  return widget;
}

void EditorHost::MouseMove(int x, int y, morvex::Mouse::ButtonEnum button) {
  morvex::SDK::GetInstance().OnMouseMove(button, x, y);
  if (active_) active_->OnMouseMove(button, x, y);
}

void EditorHost::Press(morvex::Mouse::ButtonEnum button) {
  morvex::SDK::GetInstance().OnMouseButtonDown(button);
  if (active_) active_->OnMouseButtonDown(button);
}

void EditorHost::Release(morvex::Mouse::ButtonEnum button) {
  morvex::SDK::GetInstance().OnMouseButtonUp(button);
  if (active_) active_->OnMouseButtonUp(button);
}

void EditorHost::Wheel(int delta) {
  morvex::SDK::GetInstance().OnMouseWheel(delta);
  if (active_) active_->OnMouseWheel(delta);
}

void EditorHost::KeyDown(int qtKey) {
  const morvex::Keyboard::Key key = KeyFromQt(qtKey);
  morvex::SDK::GetInstance().OnKeyDown(key);
  if (active_) active_->OnKeyDown(key);
}

void EditorHost::KeyUp(int qtKey) {
  const morvex::Keyboard::Key key = KeyFromQt(qtKey);
  morvex::SDK::GetInstance().OnKeyUp(key);
  if (active_) active_->OnKeyUp(key);
}

void EditorHost::Frame(double timeMs) { morvex::SDK::GetInstance().Update(*scene_, timeMs); }

void EditorHost::RenderCallback(double time, morvex::IRenderer& renderer) {
  if (!active_) return;
  try {
    active_->Render(time, renderer);
  } catch (const std::exception& error) {
    // One tool's failure in one frame must not end the editor.
    log_.push_back(active_->GetName().toStdString() + ": " + error.what());
    std::cerr << log_.back() << '\n';
  }
}
