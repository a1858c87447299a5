// An item holding script text that runs once, every frame or on demand. The
// core links no script engine: the text runs through an installed executor.
#pragma once

#include <morvex/SceneItem.h>
#include <morvex/Signal.h>

#include <functional>
#include <string>

namespace morvex {

class Script : public SceneItem {
 public:
  // A fixed type: scripts pass any number, and every int is a value of it.
  enum RunMode : int { RunOnce, RunAlways, Manual };

  explicit Script(AbstractSceneItemFactory&);
  ~Script() override;

  const std::string& GetScript() const;
  void SetScript(const std::string& text);
  // The text becomes the file's bytes; a file that cannot be read changes nothing.
  void SetScriptFromFile(const std::string& path);
  void SetRunMode(RunMode mode);
  RunMode GetRunMode() const;
  // Runs the text through the executor (none installed: nothing), then
  // emits onExecuted_.
  void Execute();

  // RunOnce: executes at the first frame; RunAlways: every frame; Manual: never.
  void Render(double time, IRenderer&) override;
  void ResetRendererState(IRenderer&) override;
  void ExtendPropertyMap() override;  // "Script"
  void ExtendSlotMap() override;      // "Execute"
  void ExtendSignalMap() override;    // "Executed"

  static void SetExecutor(std::function<void(Script&)> executor);

  VoidSignalForSceneItem onExecuted_;

 private:
  std::string text_;
  RunMode mode_ = RunOnce;
  bool ranOnce_ = false;
};

Script* CastSceneItemToScript(SceneItem*);  // another class: null

}  // namespace morvex
