// The byte-level members of the core's devices and streams as scripts call
// them: every read and write stays inside storage the binding owns or knows
// the size of, and a script's Lua string is never written into.
#pragma once

#include <morvexlua/Binding.h>

#include <morvex/IODevice.h>
#include <morvex/Stream.h>

#include <algorithm>

namespace morvexlua {

// Bytes a script may move through the string at `index` for `count`: at most
// the count and the string's length; nil or a negative count move nothing.
inline int BoundedCount(lua_State* L, int index, long long count) {
  size_t length = 0;
  if (!lua_isnil(L, index)) lua_tolstring(L, index, &length);
  if (count <= 0) return 0;
  return static_cast<int>(std::min<unsigned long long>(static_cast<unsigned long long>(count), length));
}

// Reads into a buffer of its own; pushes the core's count, then the bytes read.
inline int ReadDevice(lua_State* L, morvex::IODevice* device, int textIndex, long long count) {
  const int n = BoundedCount(L, textIndex, count);
  char* buffer = n ? static_cast<char*>(lua_newuserdata(L, static_cast<size_t>(n))) : nullptr;
  int got = 0;
  MORVEXLUA_CALL(L, got = device->Read(buffer, n));
  lua_pushnumber(L, got);
  lua_pushlstring(L, buffer ? buffer : "", static_cast<size_t>(std::clamp(got, 0, n)));
  return 2;
}

inline int WriteDevice(lua_State* L, morvex::IODevice* device, int textIndex, long long count) {
  const int n = BoundedCount(L, textIndex, count);
  const char* text = n ? lua_tostring(L, textIndex) : nullptr;
  int written = 0;
  MORVEXLUA_CALL(L, written = device->Write(text, n));
  lua_pushnumber(L, written);
  return 1;
}

// Only the bytes of a plain copy the binding holds, within its size.
inline int StreamBytes(lua_State* L, const char* wrapperName, morvex::Stream* stream, int objectIndex, long long count,
                       bool write) {
  size_t size = 0;
  void* bytes = PlainBytes(L, objectIndex, &size);
  if (!bytes)
    RaiseMessage(L, "Error in %s (arg %d), expected an object of plain bytes (a vector or a matrix) got '%s'",
                 wrapperName, objectIndex, DescribeValueType(L, objectIndex));
  if (count < 0 || static_cast<unsigned long long>(count) > size)
    RaiseMessage(L, "Error in %s (arg %d), the count %d is outside 0..%d, the size of '%s'", wrapperName,
                 objectIndex + 1, static_cast<int>(std::max(-1LL, std::min(count, 2147483647LL))),
                 static_cast<int>(size), DescribeValueType(L, objectIndex));
  const int n = static_cast<int>(count);
  if (write) {
    MORVEXLUA_CALL(L, stream->WriteBytes(bytes, n));
  } else {
    MORVEXLUA_CALL(L, stream->ReadBytes(bytes, n));
  }
  return 0;
}

}  // namespace morvexlua
