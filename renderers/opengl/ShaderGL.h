// A GLSL shader item (vertex, fragment or geometry) owning one GL shader
// object: it takes its source from a file or a text, compiles it, and saves
// the source with the scene. A shader program attaches it as a child. Also the
// three factories that make the shader items of each kind.
#pragma once

#include "MorvexGLExport.h"

#include <morvex/IShader.h>
#include <morvex/SceneItemFactory.h>

#include <cstdint>
#include <string>
#include <vector>

namespace morvex {

class MORVEXGL_EXPORT ShaderGL : public IShader {
 public:
  // Where the shader is on its way to a compiled GL object.
  enum LoadState : uint8_t { Nothing = 0, ObjectCreated = 1, SourceGiven = 2, Compiled = 3 };

  explicit ShaderGL(AbstractSceneItemFactory& factory);
  ~ShaderGL() override;
  ShaderGL(const ShaderGL&) = delete;

  // Makes a GL shader object of the kind, deleting an old one first. A type
  // other than vertex, fragment or geometry throws (after that deletion).
  void Create(const Type& type) override;
  // A file of that name is read (its lines end in "\r\n" in the stored
  // text); otherwise the argument is the text. The non-empty lines go to the
  // GL, each with its line end. A text without any line changes nothing.
  void SetSource(const std::string& fileNameOrText) override;
  const std::string& GetSource() const override;
  // Throws before a source was given, and with the GL's log on failure.
  void Compile() override;
  void Delete() override;
  Type GetShaderType() const override;

  LoadState GetLoadState() const { return loadState_; }
  operator unsigned int() const { return handle_; }
  unsigned int GetHandle() const { return handle_; }

  // Copies the kind and the source into this item's own GL object (made,
  // given the source and compiled as far as the other item's was), so that
  // the two items never share, and never both delete, one GL object.
  ShaderGL& operator=(const ShaderGL& other);
  SceneItem& operator=(const SceneItem& other) override;

  void Render(double time, IRenderer& renderer) override;
  // The item record, then the source text. Loading hands the text to the GL
  // as text (never as a file name) and compiles it when there is one.
  void Serialize(Archive& archive) override;
  // "Compile(void)".
  void ExtendSlotMap() override;

 private:
  // Cuts the text into lines at "\r\n" and hands the non-empty ones to the
  // GL; false when there was none.
  bool HandToGL(const std::string& text);

  Type shaderType_ = static_cast<Type>(0);
  LoadState loadState_ = Nothing;
  unsigned int handle_ = 0;
  std::string source_;
};

// The factories of the three shader kinds. Create() makes the item, its GL
// object of the kind, and gives it the kind's instance name.
class MORVEXGL_EXPORT ShaderGLFactory : public AbstractSceneItemFactory {
 public:
  ShaderGLFactory(SceneItemType type, const std::string& clsid, const std::string& typeName,
                  const std::string& groupName, IShader::Type kind, const std::string& instanceName);
  SceneItem* Create() override;
  const std::string& GetCLSID() const override;
  SceneItemType GetType() const override;
  const std::string& GetTypeName() const override;
  const std::string& GetGroupName() const override;
  uint8_t GetFlags() const override;  // 0

 private:
  SceneItemType type_;
  std::string clsid_;
  std::string typeName_;
  std::string groupName_;
  IShader::Type kind_;
  std::string instanceName_;
};

class MORVEXGL_EXPORT FragmentShaderFactory : public ShaderGLFactory {
 public:
  FragmentShaderFactory(SceneItemType type, const std::string& clsid, const std::string& typeName,
                        const std::string& groupName);
};

class MORVEXGL_EXPORT VertexShaderFactory : public ShaderGLFactory {
 public:
  VertexShaderFactory(SceneItemType type, const std::string& clsid, const std::string& typeName,
                      const std::string& groupName);
};

class MORVEXGL_EXPORT GeometryShaderFactory : public ShaderGLFactory {
 public:
  GeometryShaderFactory(SceneItemType type, const std::string& clsid, const std::string& typeName,
                        const std::string& groupName);
};

}  // namespace morvex
