// An item holding script text that runs once, every frame or on demand. The
// core links no script engine: the text runs through an installed executor.
#pragma once

#include <morvex/SceneItem.h>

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
  void SetRunMode(RunMode mode);
  RunMode GetRunMode() const;
  // Runs the text through the executor (none installed: nothing).
  void Execute();

  static void SetExecutor(std::function<void(Script&)> executor);

 private:
  std::string text_;
  RunMode mode_ = RunOnce;
};

Script* CastSceneItemToScript(SceneItem*);  // another class: null

}  // namespace morvex
