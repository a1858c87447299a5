// The checkerboard material on GL: builds its own shader program from the
// core's checkerboard GLSL texts and keeps the program's "Color1", "Color2",
// "AvgColor" and "Frequency" uniforms equal to its four parameters. Placed
// under a material, it paints what that material draws.
#pragma once

#include "MorvexGLExport.h"

#include <morvex/CheckerboardShader.h>

namespace morvex {

class ShaderGL;
class ShaderProgramGL;

class MORVEXGL_EXPORT CheckerboardShaderGL : public CheckerboardShader {
 public:
  // Makes, compiles and links the program through the SDK's shader factories
  // (so the renderer must be the SDK's); a missing factory, a compile or a
  // link failure throws, leaving nothing behind.
  explicit CheckerboardShaderGL(AbstractSceneItemFactory& factory);
  ~CheckerboardShaderGL() override;
  CheckerboardShaderGL(const CheckerboardShaderGL&) = delete;

  // Each sends the new value to the program at once.
  void SetColor1(const Vector3& colour);
  void SetColor2(const Vector3& colour);
  void SetAverageColor(const Vector3& colour);
  void SetFrequency(float frequency);

  // Sends the four parameters when the item changed, then uses the program.
  void Render(double time, IRenderer& renderer) override;
  void RenderPost(double time, IRenderer& renderer) override;
  void ResetRendererState(IRenderer& renderer) override;
  // The core's record; the parameters then reach the program at once.
  void Serialize(Archive& archive) override;
  void ExtendPropertyMap() override;
  void ExtendSlotMap() override;

  // Copies the parameters; each item keeps its own program.
  CheckerboardShaderGL& operator=(const CheckerboardShaderGL& other);
  SceneItem& operator=(const SceneItem& other) override;

  ShaderProgramGL* GetProgram() const { return program_; }

 protected:
  // Sends all four parameters to the program.
  void Init() override;

 private:
  ShaderGL* AddShader(SceneItemType type, int kind, const std::string& text);
  void ReleaseProgram();

  ShaderProgramGL* program_ = nullptr;
  ShaderGL* vertexShader_ = nullptr;
  ShaderGL* fragmentShader_ = nullptr;
};

// The item as a checkerboard shader; null for an item of another class.
MORVEXGL_EXPORT CheckerboardShaderGL* CastSceneItemToCheckerboardShaderGL(SceneItem* item);

}  // namespace morvex
