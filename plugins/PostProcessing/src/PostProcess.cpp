#include <PostProcessing/PostProcess.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IShaderProgram.h>
#include <morvex/SDK.h>
#include <morvex/ShaderManager.h>

#include <GL/glew.h>

#include <algorithm>

namespace morvex {

namespace {

const char* const kSourceFile = "plugins\\PostProcessing\\PostProcess";
// Fixed locations: callers and tests compare them.
const int kInvalidCastLine = 89;

SimpleShader* CreateOwnedShader() {
  SceneItem* item = SDK::GetInstance().CreateSceneItem(SceneItemType::SimpleShader);
  auto* shader = dynamic_cast<SimpleShader*>(item);
  if (!shader) {
    if (item) {
      item->AddRef();
      item->Release();
    }
    MORVEX_THROW("PostProcess: the core made no SimpleShader for the effect's shader pair");
  }
  return shader;
}

}  // namespace

PostProcess::PostProcess(AbstractSceneItemFactory& factory) : BranchSceneItem(factory) {
  shader_ = CreateOwnedShader();
  ShaderManager::GetInstance().Remove(shader_.get());
  shader_->SetShouldCompileAndLinkOnLoad(false);
  UpdateRegistration();
}

PostProcess::~PostProcess() {
  if (registered_) SDK::GetInstance().UnRegisterRendererCallbackPostRender(*this);
  registered_ = false;
  Cleanup();
  // The listed uniforms belong to the program: they must leave the item's
  // lists before the item deletes what its lists hold.
  FreeProperties();
  FreeSlots();
}

int PostProcess::GetCurrentVersion() const { return 2; }

bool PostProcess::GetIsWindowListener() const { return true; }

void PostProcess::OnActiveStateChanged(bool) {}

SceneItem& PostProcess::operator=(const SceneItem& other) {
  if (&other == this) return *this;
  const auto* source = dynamic_cast<const PostProcess*>(&other);
  if (!source) throw Exception(kSourceFile, kInvalidCastLine, "Invalid Cast");
  return *this = *source;
}

PostProcess& PostProcess::operator=(const PostProcess& other) {
  if (&other != this) BranchSceneItem::operator=(other);
  return *this;
}

void PostProcess::SetEnabled(bool enabled) { shader_->SetEnabled(enabled); }
bool PostProcess::GetEnabled() const { return shader_->GetEnabled(); }
void PostProcess::Enable() { shader_->Enable(); }
void PostProcess::Disable() { shader_->Disable(); }
void PostProcess::ToggleEnableDisable() { shader_->ToggleEnableDisable(); }

const std::string& PostProcess::GetVertexShader() const { return shader_->GetVertexShader(); }
void PostProcess::SetVertexShader(const std::string& text) { shader_->SetVertexShader(text); }
const std::string& PostProcess::GetFragmentShader() const { return shader_->GetFragmentShader(); }
void PostProcess::SetFragmentShader(const std::string& text) { shader_->SetFragmentShader(text); }

bool PostProcess::GetRenderToScreen() const { return renderToScreen_; }

void PostProcess::SetRenderToScreen(bool renderToScreen) {
  renderToScreen_ = renderToScreen;
  UpdateRegistration();
}

// The callback is listed exactly while render-to-screen is set, whether the
// flag came from a setter or from a loaded record.
void PostProcess::UpdateRegistration() {
  if (renderToScreen_ == registered_) return;
  if (renderToScreen_) {
    SDK::GetInstance().RegisterRendererCallbackPostRender(*this);
  } else {
    SDK::GetInstance().UnRegisterRendererCallbackPostRender(*this);
  }
  registered_ = renderToScreen_;
}

void PostProcess::Compile() {
  if (!renderToScreen_) return;
  compiledSinceLink_ = true;
  shader_->Compile();
}

void PostProcess::Link() {
  if (!renderToScreen_) return;
  if (shader_->GetState() == IShaderProgram::Linked && !compiledSinceLink_) return;
  IShaderProgram* program = shader_->GetProgram();
  // Nothing compiled yet (or no renderer to compile with): nothing to link.
  if (!program) return;
  try {
    shader_->Link();
  } catch (...) {
    // GL drops a program's old executable when a new link fails: the
    // pass has nothing left to draw with until a pair links again. The
    // listed uniforms stay, as the program keeps them.
    positionAttribute_ = -1;
    textureUniform_ = -1;
    throw;
  }
  compiledSinceLink_ = false;

  const GLuint handle = program->GetHandle();
  // A vertex shader without "v_coord" still draws through attribute 0,
  // which the compatibility profile gives to gl_Vertex. A missing sampler
  // stays -1: location 0 would be some other uniform of the user's shader.
  const GLint position = glGetAttribLocation(handle, "v_coord");
  positionAttribute_ = position < 0 ? 0 : position;
  textureUniform_ = glGetUniformLocation(handle, "fbo_texture");

  // The item's own entries come first even when nothing has read its
  // lists yet.
  EnsureMaps();
  FreeProperties();
  FreeSlots();
  if (properties_) {
    for (AbstractProperty* property : program->GetProperties()) {
      if (property && property->GetName() != "Name") properties_->push_back(property);
    }
  }
  if (slots_) {
    for (AbstractSlot* slot : program->GetSlots()) {
      if (slot && slot->GetName() != "Link(void)" && slot->GetName() != "Compile(void)") slots_->push_back(slot);
    }
  }
}

void PostProcess::FreeProperties() {
  IShaderProgram* program = shader_ ? shader_->GetProgram() : nullptr;
  if (!program || !properties_) return;
  const PROPERTIES& theirs = program->GetProperties();
  properties_->erase(
      std::remove_if(properties_->begin(), properties_->end(),
                     [&](AbstractProperty* p) { return std::find(theirs.begin(), theirs.end(), p) != theirs.end(); }),
      properties_->end());
}

void PostProcess::FreeSlots() {
  IShaderProgram* program = shader_ ? shader_->GetProgram() : nullptr;
  if (!program || !slots_) return;
  slots_->erase(std::remove_if(slots_->begin(), slots_->end(),
                               [&](AbstractSlot* s) {
                                 auto* itemSlot = dynamic_cast<AbstractSceneItemSlot*>(s);
                                 return itemSlot && itemSlot->GetSceneItem() == program;
                               }),
                slots_->end());
}

void PostProcess::ExtendPropertyMap() {
  if (!properties_) return;
  using BoolProperty = TypedProperty<bool, AbstractProperty::BOOL>;
  using StringProperty = TypedProperty<const std::string&, AbstractProperty::STRING>;
  properties_->push_back(
      new BoolProperty("Enable", {this, &PostProcess::GetEnabled}, {this, &PostProcess::SetEnabled}));
  properties_->push_back(new StringProperty("Vertex shader", {this, &PostProcess::GetVertexShader},
                                            {this, &PostProcess::SetVertexShader}));
  properties_->push_back(new StringProperty("Fragment shader", {this, &PostProcess::GetFragmentShader},
                                            {this, &PostProcess::SetFragmentShader}));
  properties_->push_back(new BoolProperty("RenderToScreen", {this, &PostProcess::GetRenderToScreen},
                                          {this, &PostProcess::SetRenderToScreen}));
}

void PostProcess::ExtendSignalMap() {}

void PostProcess::ExtendSlotMap() {
  if (!slots_) return;
  slots_->push_back(new VoidSlotForSceneItem(this, "Enable", {this, &PostProcess::Enable}, false));
  slots_->push_back(new VoidSlotForSceneItem(this, "Disable", {this, &PostProcess::Disable}, false));
  slots_->push_back(
      new VoidSlotForSceneItem(this, "ToggleEnableDisable", {this, &PostProcess::ToggleEnableDisable}, false));
  slots_->push_back(new VoidSlotForSceneItem(this, "Compile", {this, &PostProcess::Compile}, false));
  slots_->push_back(new VoidSlotForSceneItem(this, "Link", {this, &PostProcess::Link}, false));
}

// Only names the item lists are answered. Uniforms are read from the
// shader; the item's own properties, which the shader does not know, are
// read from the item rather than reported found with no value.
template <class T>
bool PostProcess::GetByName(const char* name, T& value) {
  if (!name) return false;
  const std::string key(name);
  if (!SceneItem::GetPropertyByName(key, AbstractProperty::UNDEFINED)) return false;
  if (!shader_->GetPropertyValueByName(key, value)) SceneItem::GetPropertyValueByName(name, value);
  return true;
}

// The item's property is written only when its value type takes T (the
// core's checked conversion); the shader then sets the uniform by name.
template <class T>
bool PostProcess::SetByName(const char* name, const T& value) {
  if (!name) return false;
  const std::string key(name);
  if (!SceneItem::GetPropertyByName(key, AbstractProperty::UNDEFINED)) return false;
  SceneItem::SetPropertyValueByName(name, value);
  shader_->SetPropertyValueByName(key, value);
  return true;
}

bool PostProcess::GetPropertyValueByName(const char* name, float& value) { return GetByName(name, value); }
bool PostProcess::GetPropertyValueByName(const char* name, Vector2& value) { return GetByName(name, value); }
bool PostProcess::GetPropertyValueByName(const char* name, Vector3& value) { return GetByName(name, value); }
bool PostProcess::GetPropertyValueByName(const char* name, Vector4& value) { return GetByName(name, value); }
bool PostProcess::GetPropertyValueByName(const char* name, std::string& value) { return GetByName(name, value); }
bool PostProcess::SetPropertyValueByName(const char* name, float value) { return SetByName(name, value); }
bool PostProcess::SetPropertyValueByName(const char* name, const Vector2& value) { return SetByName(name, value); }
bool PostProcess::SetPropertyValueByName(const char* name, const Vector3& value) { return SetByName(name, value); }
bool PostProcess::SetPropertyValueByName(const char* name, const Vector4& value) { return SetByName(name, value); }
bool PostProcess::SetPropertyValueByName(const char* name, const std::string& value) { return SetByName(name, value); }

// After the branch record: the owned shader's whole record, then the
// render-to-screen byte (version 2 on).
void PostProcess::Serialize(Archive& archive) {
  BranchSceneItem::Serialize(archive);
  if (!archive.IsLoading()) {
    shader_->Serialize(archive);
    archive.WriteBool(renderToScreen_);
    return;
  }
  int32_t headerType = 0;
  std::string headerClsid;
  archive.ReadInt32(headerType);
  archive.ReadString(headerClsid);
  shader_->Serialize(archive);
  if (GetVersion() >= 2) {
    archive.ReadBool(renderToScreen_);
    UpdateRegistration();
  }
  Compile();
  Link();
}

}  // namespace morvex
