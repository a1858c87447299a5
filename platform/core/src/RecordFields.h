// Record helpers shared by the look items (cameras, materials, lights,
// render state): values the archive has no typed transfer for.
#pragma once

#include <cstdint>
#include <string>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/SceneItem.h>
#include <morvex/Types.h>

namespace morvex {
namespace record {

inline void TransferVector4(Archive& archive, Vector4& v) {
  for (int i = 0; i < 4; ++i) archive.Transfer(v[i]);
}

// Enumerations travel as int32. An enumeration with a fixed int type holds
// any value, and its users give the out-of-range ones a meaning.
template <class E>
void TransferEnum(Archive& archive, E& value) {
  int32_t raw = static_cast<int32_t>(value);
  archive.Transfer(raw);
  if (archive.IsLoading()) value = static_cast<E>(raw);
}

// An enumeration without a fixed type holds only its own values (0 to
// count - 1): any other one in a record stops the load, naming the field.
template <class E>
void TransferEnum(Archive& archive, E& value, int32_t count, const char* field, const SceneItem& owner) {
  int32_t raw = static_cast<int32_t>(value);
  archive.Transfer(raw);
  if (!archive.IsLoading()) return;
  if (raw < 0 || raw >= count) {
    throw Exception("RecordFields.h", __LINE__,
                    owner.GetTypeName() + " " + std::to_string(owner.GetId()) + ": " + field + " " +
                        std::to_string(raw) + " is not one of 0 to " + std::to_string(count - 1));
  }
  value = static_cast<E>(raw);
}

}  // namespace record
}  // namespace morvex
