// A sampler uniform as a TEXTURE property: the value is a texture's name, and
// the uniform receives the texture unit of the registered texture of that name.
#pragma once

#include "MorvexGLExport.h"
#include "UniformProperty.h"

#include <morvex/Property.h>

#include <string>

namespace morvex {

class MORVEXGL_EXPORT UniformTextureProperty : public TypedProperty<const std::string&, AbstractProperty::TEXTURE>,
                                               public UniformProperty {
 public:
  UniformTextureProperty() = default;
  UniformTextureProperty(const std::string& name, unsigned int program, int location);

  AbstractProperty::Type GetType() const override;
  // Stores the name; an empty name stops there. Otherwise sends the unit of
  // the registered texture of that name. A name no texture has is kept (it
  // is saved and tried again at the next link) and sends nothing.
  void SetValue(const std::string& textureName) override;
  // The stored name; no GL call.
  const std::string& GetValue() override;
  void Serialize(Archive& archive) override;
  // Looks the texture up again and sends its unit.
  void Apply() override;

 private:
  std::string textureName_;
};

}  // namespace morvex
