// The GL side of a uniform exposed as an item property: the program it
// belongs to and its location there, and the uniform record of a saved
// program. The value side is the TypedProperty each uniform class derives from.
#pragma once

#include "MorvexGLExport.h"

#include <morvex/Property.h>

namespace morvex {

class Archive;

class MORVEXGL_EXPORT UniformProperty {
 public:
  UniformProperty() = default;
  UniformProperty(unsigned int program, int location);

  virtual AbstractProperty::Type GetType() const = 0;
  // Saving writes the property type; the classes add their name and value.
  // On loading the program has already read the type.
  virtual void Serialize(Archive& archive);
  // Sends the stored value to the GL again.
  virtual void Apply() = 0;

  // A new link hands the property its program and location.
  void SetProgramAndLocation(unsigned int program, int location);
  unsigned int GetProgram() const { return program_; }
  int GetLocation() const { return location_; }

 protected:
  // Not virtual: the properties are destroyed through their property base.
  ~UniformProperty() = default;

  unsigned int program_ = 0;
  int location_ = 0;
};

}  // namespace morvex
