// A scene item that holds a Lua script and runs it, in a Lua state of its own
// kept from one run to the next, whenever its "Execute" slot is called. It
// draws nothing.
#pragma once

#include <string>

#include <Dynamics/DynamicsExport.h>
#include <morvex/SceneItem.h>

struct lua_State;

namespace morvex {

class MORVEX_DYNAMICS_API RigidBodyScript : public SceneItem {
 public:
  // The script a new item carries.
  static const std::string& DefaultScript();

  explicit RigidBodyScript(AbstractSceneItemFactory&);
  ~RigidBodyScript() override;
  // The item's base data only: the script text is not copied.
  RigidBodyScript& operator=(const RigidBodyScript&);

  void Render(double time, IRenderer&) override;
  void ResetRendererState(IRenderer&) override;
  SceneItem& operator=(const SceneItem&) override;
  void Serialize(Archive&) override;
  void ExtendPropertyMap() override;
  void ExtendSlotMap() override;

  const std::string& GetScript() const { return script_; }
  void SetScript(const std::string&);
  // Runs the script; an empty one does nothing. A failure is written to
  // standard output as one report and leaves the item usable; nothing is
  // thrown, and the Lua stack is empty again afterwards.
  void Execute();

 private:
  std::string script_;
  lua_State* state_ = nullptr;
};

MORVEX_DYNAMICS_API RigidBodyScript* CastSceneItemToRigidBodyScript(SceneItem*);

}  // namespace morvex
