// The bounds test both vertex-buffer classes apply before writing.
#pragma once

#include <morvex/Exception.h>

#include <string>

namespace morvex {

// Throws unless [offset, offset + length) lies within a buffer of size bytes
// and there is a source for a non-empty write.
inline void CheckWriteRange(const char* file, int line, int offset, int length, int size, const void* source) {
  if (offset < 0 || length < 0 || static_cast<long long>(offset) + length > size) {
    throw Exception(file, line,
                    "Vertex buffer write of " + std::to_string(length) + " bytes at offset " + std::to_string(offset) +
                        " does not fit its " + std::to_string(size) + " bytes");
  }
  if (length > 0 && !source) {
    throw Exception(file, line, "Vertex buffer write without source data");
  }
}

}  // namespace morvex
