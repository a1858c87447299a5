#include "ItemRecords.h"

#include <morvex/Archive.h>
#include <morvex/IODevice.h>
#include <morvex/SceneSerialiser.h>

#include <cstdint>
#include <string>

namespace morvex::testing {

namespace {

template <typename Write>
Bytes Written(Write write) {
  Buffer out;
  out.Open(IODevice::WriteOnly);
  Archive archive(out);
  write(archive);
  return Bytes(out.GetData(), out.GetData() + out.Size());
}

}  // namespace

Bytes SaveRecord(SceneItem& item) {
  return Written([&](Archive& archive) { item.Serialize(archive); });
}

int LoadRecordInto(SceneItem& item, const Bytes& bytes) {
  Buffer in(bytes.data(), static_cast<int>(bytes.size()));
  in.Open(IODevice::ReadOnly);
  Archive archive(in);
  int32_t type = 0;
  std::string clsid;
  archive.ReadInt32(type);
  archive.ReadString(clsid);
  item.Serialize(archive);
  return archive.BytesLeft();
}

SceneItem* LoadRecord(const Bytes& bytes) {
  Buffer in(bytes.data(), static_cast<int>(bytes.size()));
  in.Open(IODevice::ReadOnly);
  Archive archive(in);
  return SceneItem::Unserialize(archive);
}

Bytes SaveScene(const SceneItem& root) {
  return Written([&](Archive& archive) { SceneSerialiser().SaveScene(root, archive); });
}

SceneItem* LoadScene(const Bytes& bytes) {
  Buffer in(bytes.data(), static_cast<int>(bytes.size()));
  in.Open(IODevice::ReadOnly);
  Archive archive(in);
  return SceneSerialiser().LoadScene(archive);
}

}  // namespace morvex::testing
