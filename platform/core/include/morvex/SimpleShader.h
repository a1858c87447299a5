// A vertex/fragment shader pair that a material or an effect switches on
// around what it draws. The renderer supplies the program it compiles into.
#pragma once

#include <string>
#include <vector>

#include <morvex/BranchSceneItem.h>
#include <morvex/IShaderProgram.h>
#include <morvex/IWindowListener.h>
#include <morvex/Types.h>

namespace morvex {

class IRenderer;
class Archive;
class IShader;

class SimpleShader : public BranchSceneItem, public IWindowListener {
 public:
  explicit SimpleShader(AbstractSceneItemFactory& factory);
  ~SimpleShader() override;

  virtual void SetEnabled(bool enabled);
  virtual bool GetEnabled() const;
  virtual void Enable();
  virtual void Disable();
  virtual void ToggleEnableDisable();

  void SetVertexShader(const std::string& text);
  const std::string& GetVertexShader() const;
  void SetFragmentShader(const std::string& text);
  const std::string& GetFragmentShader() const;
  // Makes the program (through the SDK's renderer) on first use and compiles
  // both texts into it; without a renderer there is no program.
  void Compile();
  void Link();
  IShaderProgram* GetProgram() const;
  IShaderProgram::State GetState() const;
  void SetShouldCompileAndLinkOnLoad(bool compile);

  // Uniform values of the program, by uniform name. No program or no such
  // uniform: false.
  bool GetPropertyValueByName(const std::string& name, float& value);
  bool GetPropertyValueByName(const std::string& name, Vector2& value);
  bool GetPropertyValueByName(const std::string& name, Vector3& value);
  bool GetPropertyValueByName(const std::string& name, Vector4& value);
  bool GetPropertyValueByName(const std::string& name, std::string& value);
  bool SetPropertyValueByName(const std::string& name, float value);
  bool SetPropertyValueByName(const std::string& name, const Vector2& value);
  bool SetPropertyValueByName(const std::string& name, const Vector3& value);
  bool SetPropertyValueByName(const std::string& name, const Vector4& value);
  bool SetPropertyValueByName(const std::string& name, const std::string& value);

  void OnSize(int width, int height) override;
  void OnActiveStateChanged(bool active) override;
  void Render(double time, IRenderer& renderer) override;
  void RenderPost(double time, IRenderer& renderer) override;
  void ResetRendererState(IRenderer& renderer) override;
  void Serialize(Archive& archive) override;

 private:
  // A saved uniform value: the program's value, or one loaded before a
  // program existed, kept so that saving again loses nothing.
  struct UniformValue {
    std::string name;
    int32_t type = 0;
    Vector4 value;        // floats and vectors
    int32_t integer = 0;  // INT
    std::string text;     // TEXTURE
  };

  void ReadUniforms(std::vector<UniformValue>& out);
  void ApplyUniforms(const std::vector<UniformValue>& values);

  bool enabled_ = true;
  bool compileAndLinkOnLoad_ = true;
  std::string vertexText_, fragmentText_;
  IShaderProgram* program_ = nullptr;
  IShader* vertexShader_ = nullptr;
  IShader* fragmentShader_ = nullptr;
  std::vector<UniformValue> pendingUniforms_;
  bool haveSize_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace morvex
