// The common shape of the uniform properties that hold a number or a vector:
// setting stores the value and sends it to the program at once, getting reads
// the uniform back from the GL, and the record holds the name and the value.
#pragma once

#include "MorvexGLExport.h"
#include "UniformProperty.h"

#include <morvex/Archive.h>
#include <morvex/Property.h>
#include <morvex/Types.h>

#include <string>
#include <type_traits>

namespace morvex {

// The GL calls behind the uniform properties, one overload per stored type.
// Each makes the program current for the call and no program afterwards.
namespace uniformgl {
MORVEXGL_EXPORT void Send(unsigned int program, int location, int value);
MORVEXGL_EXPORT void Send(unsigned int program, int location, float value);
MORVEXGL_EXPORT void Send(unsigned int program, int location, const Vector2& value);
MORVEXGL_EXPORT void Send(unsigned int program, int location, const Vector3& value);
MORVEXGL_EXPORT void Send(unsigned int program, int location, const Vector4& value);
MORVEXGL_EXPORT void Read(unsigned int program, int location, int& value);
MORVEXGL_EXPORT void Read(unsigned int program, int location, float& value);
MORVEXGL_EXPORT void Read(unsigned int program, int location, Vector2& value);
MORVEXGL_EXPORT void Read(unsigned int program, int location, Vector3& value);
MORVEXGL_EXPORT void Read(unsigned int program, int location, Vector4& value);

// Record fields of the stored value: the number, or the components in order.
MORVEXGL_EXPORT void Transfer(Archive& archive, int& value);
MORVEXGL_EXPORT void Transfer(Archive& archive, float& value);
MORVEXGL_EXPORT void Transfer(Archive& archive, Vector2& value);
MORVEXGL_EXPORT void Transfer(Archive& archive, Vector3& value);
MORVEXGL_EXPORT void Transfer(Archive& archive, Vector4& value);
}  // namespace uniformgl

// T is the value parameter of the property (int, float, const Vector3& ...).
template <class T, int Code>
class UniformValueProperty : public TypedProperty<T, Code>, public UniformProperty {
 public:
  using Stored = std::remove_cv_t<std::remove_reference_t<T>>;

  UniformValueProperty() = default;
  UniformValueProperty(const std::string& name, unsigned int program, int location)
      : UniformProperty(program, location) {
    this->name_ = name;
  }

  AbstractProperty::Type GetType() const override { return static_cast<AbstractProperty::Type>(Code); }

  // Kept even when the GL refuses it, so that a save still writes it.
  void SetValue(T value) override {
    value_ = value;
    uniformgl::Send(program_, location_, value_);
  }

  // The GL's current value, which becomes the stored one.
  T GetValue() override {
    uniformgl::Read(program_, location_, value_);
    return value_;
  }

  // The stored value, as last set, loaded or read back; no GL call.
  const Stored& GetStoredValue() const { return value_; }

  // Loading fills the name and the stored value without sending it; the
  // program's next link does that.
  void Serialize(Archive& archive) override {
    UniformProperty::Serialize(archive);
    archive.Transfer(this->name_);
    uniformgl::Transfer(archive, value_);
  }

  void Apply() override { SetValue(value_); }

 private:
  Stored value_{};
};

}  // namespace morvex
