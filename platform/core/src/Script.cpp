#include <morvex/Script.h>

#include <utility>

namespace morvex {

namespace {

std::function<void(Script&)>& Executor() {
  static std::function<void(Script&)> executor;
  return executor;
}

}  // namespace

Script::Script(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
Script::~Script() = default;

const std::string& Script::GetScript() const { return text_; }
void Script::SetScript(const std::string& text) { text_ = text; }
void Script::SetRunMode(RunMode mode) { mode_ = mode; }
Script::RunMode Script::GetRunMode() const { return mode_; }

void Script::Execute() {
  if (Executor()) Executor()(*this);
}

void Script::SetExecutor(std::function<void(Script&)> executor) { Executor() = std::move(executor); }

Script* CastSceneItemToScript(SceneItem* item) { return dynamic_cast<Script*>(item); }

}  // namespace morvex
