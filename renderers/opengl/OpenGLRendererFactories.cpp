// The factories this module contributes, in their fixed order. Each item's
// owner adds its factory's line (and the include it needs) at its place in
// the list below when the item lands.
#include "CheckerboardShaderGL.h"
#include "OpenGLRenderer.h"
#include "ShaderGL.h"
#include "ShaderProgramGL.h"
#include "TextureGL.h"

#include <morvex/SceneItemFactory.h>

namespace morvex {

void OpenGLRenderer::RegisterFactories() {
  // In this order: fragment, vertex and geometry shader (ShaderGL), shader
  // program (ShaderProgramGL), texture (TextureGL), checkerboard shader
  // (CheckerboardShaderGL).
  factories_.Add(*new FragmentShaderFactory(SceneItemType::FragmentShader, "{64F1935E-00DE-406d-9D61-3B9EA40F45CB}",
                                            "FragmentShader", "Shaders"));
  factories_.Add(*new VertexShaderFactory(SceneItemType::VertexShader, "{4A29E084-D8DF-474e-9C80-D2E5308ADAEE}",
                                          "VertexShader", "Shaders"));
  factories_.Add(*new GeometryShaderFactory(SceneItemType::GeometryShader, "{5FD0CB75-C6BD-484A-9CE8-4EA2F71CAF37}",
                                            "GeometryShader", "Shaders"));
  factories_.Add(*new ShaderProgramGLFactory(SceneItemType::ShaderProgram, "{ABF7120A-7F76-4553-8F7E-B5DF0D9A5969}",
                                             "ShaderProgram", "Shaders"));
  factories_.Add(*new SceneItemFactory<TextureGL>(SceneItemType::Texture, "{85705FE3-026F-4aec-8822-DAE7BCFA34C9}",
                                                  "Texture", "Texturing", 0));
  factories_.Add(*new SceneItemFactory<CheckerboardShaderGL>(
      SceneItemType::CheckerboardShader, "{5B273839-B927-43ab-94CB-8B9B7462E750}", "CheckerboardShader", "Shaders", 0));
}

}  // namespace morvex
