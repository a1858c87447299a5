#include "support/ItemRecords.h"

#include <morvex/Archive.h>
#include <morvex/IODevice.h>

#include <cstdint>
#include <string>

namespace morvex::testing {

std::vector<unsigned char> SaveRecord(SceneItem& item) {
  Buffer out;
  out.Open(IODevice::WriteOnly);
  Archive archive(out);
  item.Serialize(archive);
  return std::vector<unsigned char>(out.GetData(), out.GetData() + out.Size());
}

void LoadRecordInto(SceneItem& item, const std::vector<unsigned char>& bytes) {
  Buffer in(bytes.data(), static_cast<int>(bytes.size()));
  in.Open(IODevice::ReadOnly);
  Archive archive(in);
  int32_t type = 0;
  std::string clsid;
  archive.ReadInt32(type);
  archive.ReadString(clsid);
  item.Serialize(archive);
}

}  // namespace morvex::testing
