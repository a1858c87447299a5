#include <morvex/Archive.h>

#include <cstring>
#include <string>

#include <morvex/Exception.h>

namespace morvex {

namespace {

const char* const kSourceFile = "Archive.cpp";

void PutUInt32(unsigned char* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t GetUInt32(const unsigned char* in) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[i]) << (8 * i);
  return v;
}

[[noreturn]] void Fail(int line, const std::string& message) {
  throw Exception(kSourceFile, line, "Archive: " + message);
}

}  // namespace

Archive::Archive(const IODevice& device) : Stream(device), loading_(device.mode_ == IODevice::ReadOnly) {}

Archive::~Archive() = default;

void Archive::WriteBytes(const void* data, int count) { Stream::WriteBytes(data, count); }

void Archive::ReadBytes(void* data, int count) {
  if (data == nullptr || count <= 0) return;
  Need(count, "bytes");
  Stream::ReadBytes(data, count);
}

bool Archive::IsLoading() const { return loading_; }
void Archive::IsLoading(bool loading) { loading_ = loading; }

void Archive::ReadVersion() {
  ReadInt32(version_.major);
  ReadInt32(version_.minor);
}

void Archive::WriteVersion() {
  WriteInt32(version_.major);
  WriteInt32(version_.minor);
}

const Archive::Version& Archive::GetVersion() const { return version_; }

int Archive::BytesLeft() const {
  const int left = device_->Size() - device_->Pos();
  return left > 0 ? left : 0;
}

void Archive::Need(int count, const char* what) const {
  const int left = BytesLeft();
  if (left < count) {
    Fail(__LINE__, "unexpected end of data reading " + std::string(what) + ": " + std::to_string(count) +
                       " bytes needed at offset " + std::to_string(device_->Pos()) + ", " + std::to_string(left) +
                       " left");
  }
}

void Archive::WriteUInt32(uint32_t v) {
  unsigned char bytes[4];
  PutUInt32(bytes, v);
  Stream::WriteBytes(bytes, 4);
}

void Archive::ReadUInt32(uint32_t& v) {
  Need(4, "a 32-bit value");
  unsigned char bytes[4];
  Stream::ReadBytes(bytes, 4);
  v = GetUInt32(bytes);
}

void Archive::WriteInt32(int32_t v) { WriteUInt32(static_cast<uint32_t>(v)); }

void Archive::ReadInt32(int32_t& v) {
  uint32_t u;
  ReadUInt32(u);
  v = static_cast<int32_t>(u);
}

void Archive::WriteFloat(float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  WriteUInt32(u);
}

void Archive::ReadFloat(float& v) {
  uint32_t u;
  ReadUInt32(u);
  std::memcpy(&v, &u, 4);
}

void Archive::WriteDouble(double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  WriteUInt32(static_cast<uint32_t>(u));
  WriteUInt32(static_cast<uint32_t>(u >> 32));
}

void Archive::ReadDouble(double& v) {
  Need(8, "a double");
  uint32_t low, high;
  ReadUInt32(low);
  ReadUInt32(high);
  const uint64_t u = (static_cast<uint64_t>(high) << 32) | low;
  std::memcpy(&v, &u, 8);
}

void Archive::WriteBool(bool v) { WriteByte(v ? 1 : 0); }

void Archive::ReadBool(bool& v) {
  const int at = device_->Pos();
  uint8_t b;
  ReadByte(b);
  if (b > 1) Fail(__LINE__, "invalid boolean byte " + std::to_string(b) + " at offset " + std::to_string(at));
  v = b == 1;
}

void Archive::WriteByte(uint8_t v) { Stream::WriteBytes(&v, 1); }

void Archive::ReadByte(uint8_t& v) {
  Need(1, "a byte");
  Stream::ReadBytes(&v, 1);
}

void Archive::WriteString(const std::string& s) {
  WriteInt32(static_cast<int32_t>(s.size()));
  Stream::WriteBytes(s.data(), static_cast<int>(s.size()));
}

void Archive::ReadString(std::string& s) {
  const int at = device_->Pos();
  int32_t length;
  ReadInt32(length);
  if (length <= 0) return;
  if (length > BytesLeft()) {
    Fail(__LINE__, "string length " + std::to_string(length) + " at offset " + std::to_string(at) + " exceeds the " +
                       std::to_string(BytesLeft()) + " bytes left");
  }
  std::string text(static_cast<size_t>(length), '\0');
  Stream::ReadBytes(&text[0], length);
  const size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  s.swap(text);
}

void Archive::WriteVector3(const Vector3& v) {
  WriteFloat(v.x);
  WriteFloat(v.y);
  WriteFloat(v.z);
}

void Archive::ReadVector3(Vector3& v) {
  Need(12, "a vector");
  ReadFloat(v.x);
  ReadFloat(v.y);
  ReadFloat(v.z);
}

void Archive::WriteQuaternion(const Quaternion& q) {
  WriteFloat(q.x);
  WriteFloat(q.y);
  WriteFloat(q.z);
  WriteFloat(q.w);
}

void Archive::ReadQuaternion(Quaternion& q) {
  Need(16, "a quaternion");
  ReadFloat(q.x);
  ReadFloat(q.y);
  ReadFloat(q.z);
  ReadFloat(q.w);
}

int32_t Archive::ReadCount(const char* what, int minBytesEach) {
  const int at = device_->Pos();
  int32_t count;
  ReadInt32(count);
  if (count < 0) {
    Fail(__LINE__,
         "negative " + std::string(what) + " count " + std::to_string(count) + " at offset " + std::to_string(at));
  }
  const int64_t needed = static_cast<int64_t>(count) * (minBytesEach > 0 ? minBytesEach : 0);
  if (needed > BytesLeft()) {
    Fail(__LINE__, std::string(what) + " count " + std::to_string(count) + " at offset " + std::to_string(at) +
                       " exceeds the " + std::to_string(BytesLeft()) + " bytes left");
  }
  return count;
}

SceneSerialiser* Archive::GetSceneSerialiser() const { return serialiser_; }
void Archive::SetSceneSerialiser(SceneSerialiser* serialiser) { serialiser_ = serialiser; }

}  // namespace morvex
