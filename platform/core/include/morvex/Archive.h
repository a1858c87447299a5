// The serialisation stream of every Serialize: little-endian 4-byte integers
// and floats, 8-byte doubles, 1-byte booleans, strings as an int32 length and
// the bytes. A read that would go past the end, or a length or count larger
// than the bytes left, throws morvex::Exception instead of reading garbage.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include <morvex/Stream.h>
#include <morvex/Types.h>

namespace morvex {

class SceneSerialiser;

class Archive : public Stream {
 public:
  struct Version {
    int32_t major = 1, minor = 0;
  };
  explicit Archive(const IODevice&);  // loads when the device's open mode is ReadOnly
  void WriteBytes(const void* data, int count) override;
  void ReadBytes(void* data, int count) override;  // fewer than count bytes left: Exception
  ~Archive() override;

  bool IsLoading() const;
  void IsLoading(bool);
  void ReadVersion();
  void WriteVersion();
  const Version& GetVersion() const;

  void WriteInt32(int32_t);
  void ReadInt32(int32_t&);
  void WriteUInt32(uint32_t);
  void ReadUInt32(uint32_t&);
  void WriteFloat(float);
  void ReadFloat(float&);
  void WriteDouble(double);
  void ReadDouble(double&);
  void WriteBool(bool);
  void ReadBool(bool&);  // a byte other than 0 or 1: Exception
  void WriteByte(uint8_t);
  void ReadByte(uint8_t&);
  void WriteString(const std::string&);
  // Length <= 0: the target stays as it was. Otherwise that many bytes are
  // read and the text ends at the first zero byte among them.
  void ReadString(std::string&);
  void WriteVector3(const Vector3&);
  void ReadVector3(Vector3&);
  void WriteQuaternion(const Quaternion&);
  void ReadQuaternion(Quaternion&);  // x, y, z, w

  // Reads an int32 count of records that each take at least minBytesEach
  // bytes; a negative count or one the remaining bytes cannot hold throws,
  // naming what was counted.
  int32_t ReadCount(const char* what, int minBytesEach = 1);
  int BytesLeft() const;

  template <class T>
  void Transfer(T& v) {
    if constexpr (std::is_same_v<T, int32_t>) {
      IsLoading() ? ReadInt32(v) : WriteInt32(v);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
      IsLoading() ? ReadUInt32(v) : WriteUInt32(v);
    } else if constexpr (std::is_same_v<T, float>) {
      IsLoading() ? ReadFloat(v) : WriteFloat(v);
    } else if constexpr (std::is_same_v<T, double>) {
      IsLoading() ? ReadDouble(v) : WriteDouble(v);
    } else if constexpr (std::is_same_v<T, bool>) {
      IsLoading() ? ReadBool(v) : WriteBool(v);
    } else if constexpr (std::is_same_v<T, uint8_t>) {
      IsLoading() ? ReadByte(v) : WriteByte(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
      IsLoading() ? ReadString(v) : WriteString(v);
    } else if constexpr (std::is_same_v<T, Vector3>) {
      IsLoading() ? ReadVector3(v) : WriteVector3(v);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
      IsLoading() ? ReadQuaternion(v) : WriteQuaternion(v);
    } else {
      static_assert(!std::is_same_v<T, T>, "Archive::Transfer: no transfer for this type");
    }
  }

  // The scene load this archive belongs to, if any; loaded items register with it.
  SceneSerialiser* GetSceneSerialiser() const;
  void SetSceneSerialiser(SceneSerialiser*);

 private:
  void Need(int count, const char* what) const;

  bool loading_;
  Version version_;
  SceneSerialiser* serialiser_ = nullptr;
};

}  // namespace morvex
