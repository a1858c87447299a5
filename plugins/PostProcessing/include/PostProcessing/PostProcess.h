#pragma once
// A full-screen effect: the scene is drawn into an off-screen framebuffer and
// then over the window through the user's vertex and fragment shader pair,
// whose uniforms become the item's own properties and slots once linked.

#include <PostProcessing/ScreenEffectsExport.h>

#include <morvex/BranchSceneItem.h>
#include <morvex/IWindowListener.h>
#include <morvex/RCObject.h>
#include <morvex/SceneRenderer.h>
#include <morvex/SimpleShader.h>

#include <cstdint>
#include <string>

namespace morvex {

class SCREENEFFECTS_EXPORT PostProcess : public BranchSceneItem,
                                         public IWindowListener,
                                         public SceneRenderer::Callback {
 public:
  explicit PostProcess(AbstractSceneItemFactory& factory);
  ~PostProcess() override;

  int GetCurrentVersion() const override;  // 2
  // Starts the capture: while the effect can draw, binds and clears the
  // off-screen framebuffer so that the rest of the scene lands in it.
  void Render(double time, IRenderer& renderer) override;
  void RenderPost(double time, IRenderer& renderer) override;
  bool GetIsWindowListener() const override;  // true
  // Another PostProcess: the branch part only. Any other class: "Invalid Cast".
  SceneItem& operator=(const SceneItem& other) override;
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;

  // The owned shader's enable state.
  virtual void SetEnabled(bool enabled);
  virtual bool GetEnabled() const;
  virtual void Enable();
  virtual void Disable();
  virtual void ToggleEnableDisable();

  // Makes the buffers on the first call and resizes them on every later
  // one; a size with no pixels (a minimised window) is ignored.
  void OnSize(int width, int height) override;
  void OnActiveStateChanged(bool active) override;
  // Draws the captured image over the window, after the scene.
  void RenderCallback(double time, IRenderer& renderer) override;

  PostProcess& operator=(const PostProcess& other);
  void Compile();
  // Links the pair and lists the program's uniforms as the item's own.
  void Link();
  const std::string& GetVertexShader() const;
  void SetVertexShader(const std::string& text);
  const std::string& GetFragmentShader() const;
  void SetFragmentShader(const std::string& text);
  bool GetRenderToScreen() const;
  void SetRenderToScreen(bool renderToScreen);

  // The item's own properties by name, read from and written to the shader.
  using SceneItem::GetPropertyValueByName;
  using SceneItem::SetPropertyValueByName;
  bool GetPropertyValueByName(const char* name, float& value);
  bool GetPropertyValueByName(const char* name, Vector2& value);
  bool GetPropertyValueByName(const char* name, Vector3& value);
  bool GetPropertyValueByName(const char* name, Vector4& value);
  bool GetPropertyValueByName(const char* name, std::string& value);
  bool SetPropertyValueByName(const char* name, float value);
  bool SetPropertyValueByName(const char* name, const Vector2& value);
  bool SetPropertyValueByName(const char* name, const Vector3& value);
  bool SetPropertyValueByName(const char* name, const Vector4& value);
  bool SetPropertyValueByName(const char* name, const std::string& value);

  // GL names and locations, for tests and tools that inspect the pass.
  uint32_t GetFrameBuffer() const { return frameBuffer_; }
  uint32_t GetColourTexture() const { return colourTexture_; }
  uint32_t GetDepthRenderBuffer() const { return depthRenderBuffer_; }
  int32_t GetPositionAttribute() const { return positionAttribute_; }
  int32_t GetTextureUniform() const { return textureUniform_; }
  SimpleShader& GetShader() const { return *shader_; }

 private:
  void Cleanup();
  void FreeProperties();
  void FreeSlots();
  void CreateBuffers(int width, int height);
  void UpdateRegistration();
  bool CanDraw() const;
  template <class T>
  bool GetByName(const char* name, T& value);
  template <class T>
  bool SetByName(const char* name, const T& value);

  uint32_t frameBuffer_ = 0;
  uint32_t colourTexture_ = 0;
  uint32_t depthRenderBuffer_ = 0;
  uint32_t quadBuffer_ = 0;
  int32_t positionAttribute_ = -1;
  int32_t textureUniform_ = -1;
  bool buffersCreated_ = false;
  bool renderToScreen_ = true;
  RCPtr<SimpleShader> shader_;
  // Whether the callback is in the SDK's list, so that it is taken out
  // exactly when it is in.
  bool registered_ = false;
  // Set by Compile: a linked program is linked again after new sources.
  bool compiledSinceLink_ = false;
};

}  // namespace morvex
