// Raw byte transfer over a device; the base of archives.
#pragma once

#include <morvex/IODevice.h>

namespace morvex {

class Stream {
 public:
  explicit Stream(const IODevice&);  // keeps the device for reading and writing
  virtual void WriteBytes(const void* data, int count);
  // A short read zero-fills the rest of the target; nothing past count is written.
  virtual void ReadBytes(void* data, int count);
  virtual ~Stream();

 protected:
  IODevice* device_;
};

}  // namespace morvex
