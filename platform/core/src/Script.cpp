#include <morvex/Script.h>

#include <morvex/Delegate.h>
#include <morvex/Property.h>
#include <morvex/Slot.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <utility>

namespace morvex {

namespace {

std::function<void(Script&)>& Executor() {
  static std::function<void(Script&)> executor;
  return executor;
}

}  // namespace

Script::Script(AbstractSceneItemFactory& factory) : SceneItem(factory), onExecuted_("Executed", true) {
  onExecuted_.SetSceneItem(*this);
}
Script::~Script() = default;

const std::string& Script::GetScript() const { return text_; }
void Script::SetScript(const std::string& text) { text_ = text; }

void Script::SetScriptFromFile(const std::string& path) {
  // Only regular files: a device or a pipe would never end.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return;
  text_ = text.str();
}

void Script::SetRunMode(RunMode mode) { mode_ = mode; }
Script::RunMode Script::GetRunMode() const { return mode_; }

void Script::Execute() {
  if (Executor()) Executor()(*this);
  onExecuted_.Emit();
}

void Script::Render(double, IRenderer&) {
  if (mode_ == RunAlways || (mode_ == RunOnce && !ranOnce_)) {
    ranOnce_ = true;
    Execute();
  }
}

void Script::ResetRendererState(IRenderer&) {}

void Script::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<const std::string&, AbstractProperty::STRING>(
      "Script", Delegate0<const std::string&>(this, &Script::GetScript),
      Delegate1<const std::string&, void>(this, &Script::SetScript)));
}

void Script::ExtendSlotMap() {
  SceneItem::ExtendSlotMap();
  if (slots_) slots_->push_back(new VoidSlotForSceneItem(this, "Execute", Delegate0<>(this, &Script::Execute)));
}

void Script::ExtendSignalMap() {
  SceneItem::ExtendSignalMap();
  if (signals_) signals_->push_back(&onExecuted_);
}

void Script::SetExecutor(std::function<void(Script&)> executor) { Executor() = std::move(executor); }

Script* CastSceneItemToScript(SceneItem* item) { return dynamic_cast<Script*>(item); }

}  // namespace morvex
