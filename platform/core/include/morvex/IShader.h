// A shader object scene item; a renderer module supplies the implementation.
#pragma once

#include <cstdint>

#include <morvex/SceneItem.h>

#include <string>

namespace morvex {

class AbstractSceneItemFactory;

class IShader : public SceneItem {
 public:
  // Fixed underlying type: a kind outside the named ones is refused by the shader, not undefined.
  enum Type : int32_t { VertexShader = 1, FragmentShader = 2, GeometryShader = 3 };

  explicit IShader(AbstractSceneItemFactory&);
  ~IShader() override;

  virtual void Create(const Type&) = 0;
  virtual void SetSource(const std::string&) = 0;
  virtual const std::string& GetSource() const = 0;
  virtual void Compile() = 0;
  virtual void Delete() = 0;
  virtual Type GetShaderType() const = 0;
};

}  // namespace morvex
