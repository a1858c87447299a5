// Record helpers shared by the look items (cameras, materials, lights,
// render state): values the archive has no typed transfer for.
#pragma once

#include <cstdint>

#include <morvex/Archive.h>
#include <morvex/Types.h>

namespace morvex {
namespace record {

inline void TransferVector4(Archive& archive, Vector4& v) {
  for (int i = 0; i < 4; ++i) archive.Transfer(v[i]);
}

// Enumerations travel as int32.
template <class E>
void TransferEnum(Archive& archive, E& value) {
  int32_t raw = static_cast<int32_t>(value);
  archive.Transfer(raw);
  if (archive.IsLoading()) value = static_cast<E>(raw);
}

}  // namespace record
}  // namespace morvex
