#include "UniformProperty.h"

#include <morvex/Archive.h>

namespace morvex {

UniformProperty::UniformProperty(unsigned int program, int location) : program_(program), location_(location) {}

void UniformProperty::Serialize(Archive& archive) {
  if (!archive.IsLoading()) {
    archive.WriteInt32(static_cast<int32_t>(GetType()));
  }
}

void UniformProperty::SetProgramAndLocation(unsigned int program, int location) {
  program_ = program;
  location_ = location;
}

}  // namespace morvex
