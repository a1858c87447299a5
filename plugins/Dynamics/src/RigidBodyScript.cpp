#include <Dynamics/RigidBodyScript.h>

#include <exception>
#include <iostream>

#include <lua.hpp>
#include <morvex/Archive.h>
#include <morvex/Property.h>
#include <morvex/Slot.h>

namespace morvex {

namespace {

constexpr const char* ErrorPrefix = "RigidBodyScript::Execute() encountered an error. Error is: ";

void ReportError(const char* message) { std::cout << ErrorPrefix << (message != nullptr ? message : "") << std::endl; }

}  // namespace

const std::string& RigidBodyScript::DefaultScript() {
  static const std::string script =
      "require('ext_Dynamics')\r\n"
      "require('ext_DynamicsScript')\r\n"
      "sdk   = morvexscript.SDK_GetInstance()\r\n"
      "scene = sdk:GetScene()\r\n"
      "scene:Remove('TestBox', false, true)\r\n"
      "root  = scene:Find('MyScene')\r\n"
      "pos   = morvexscript.Vector3()\r\n"
      "xForm = morvexscript.Transform()\r\n"
      "for count = 1,100 do\r\n"
      "    randomX = math.random(0, 100) -50\r\n"
      "    randomY = math.random(0, 100)\r\n"
      "    randomZ = math.random(0, 100) * -1\r\n"
      "    pos:Init(randomX, randomY, randomZ)\r\n"
      "    item = sdk:CreateSceneItem(morvexscript.SceneItemType_BoxSceneItem, 'TestBox')\r\n"
      "    xForm:Position(pos)\r\n"
      "    item:SetPropertyValueByName('Transform', xForm)\r\n"
      "    root:InsertChildAtIndex(item)\r\n"
      "end\r\n"
      "xform = nil\r\n"
      "pos   = nil";
  return script;
}

RigidBodyScript::RigidBodyScript(AbstractSceneItemFactory& factory) : SceneItem(factory), script_(DefaultScript()) {}

RigidBodyScript::~RigidBodyScript() {
  if (state_ != nullptr) lua_close(state_);
}

RigidBodyScript& RigidBodyScript::operator=(const RigidBodyScript& other) {
  if (&other != this) SceneItem::operator=(other);
  return *this;
}

SceneItem& RigidBodyScript::operator=(const SceneItem& other) {
  if (auto* script = dynamic_cast<const RigidBodyScript*>(&other)) *this = *script;
  return *this;
}

void RigidBodyScript::Render(double, IRenderer&) {}
void RigidBodyScript::ResetRendererState(IRenderer&) {}

void RigidBodyScript::SetScript(const std::string& script) {
  if (&script != &script_) script_ = script;
  SetHasChanged(true);
}

void RigidBodyScript::Execute() {
  if (script_.empty()) return;
  if (state_ == nullptr) {
    state_ = luaL_newstate();
    if (state_ == nullptr) {
      ReportError("not enough memory for a Lua state");
      return;
    }
    luaL_openlibs(state_);
  }
  // A script may release the item that runs it: the item stays until the
  // run is over, and goes then if that release was the last.
  const int heldBefore = ReferenceCount();
  AddRef();
  try {
    int status = luaL_loadstring(state_, script_.c_str());
    if (status == LUA_OK) status = lua_pcall(state_, 0, LUA_MULTRET, 0);
    if (status != LUA_OK) ReportError(lua_tostring(state_, -1));
  } catch (const std::exception& error) {
    ReportError(error.what());
  } catch (...) {
    ReportError("an unknown exception");
  }
  lua_settop(state_, 0);
  const int heldAfter = ReferenceCount() - 1;
  if (heldAfter < heldBefore && heldAfter <= 0) {
    Release();
    return;
  }
  const bool destroyWhenReleased = GetDestroyWhenReleased();
  SetDestroyWhenReleased(false);
  Release();
  SetDestroyWhenReleased(destroyWhenReleased);
}

void RigidBodyScript::ExtendPropertyMap() {
  if (properties_ == nullptr) return;
  properties_->push_back(
      new TypedProperty<const std::string&>("Script", Delegate0<const std::string&>(this, &RigidBodyScript::GetScript),
                                            Delegate1<const std::string&, void>(this, &RigidBodyScript::SetScript)));
}

void RigidBodyScript::ExtendSlotMap() {
  if (slots_ == nullptr) return;
  slots_->push_back(new VoidSlotForSceneItem(this, "Execute", Delegate0<void>(this, &RigidBodyScript::Execute), false));
}

void RigidBodyScript::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  if (archive.IsLoading()) {
    std::string script;
    archive.ReadString(script);
    script_ = script;
  } else {
    archive.WriteString(script_);
  }
}

RigidBodyScript* CastSceneItemToRigidBodyScript(SceneItem* item) { return static_cast<RigidBodyScript*>(item); }

}  // namespace morvex
