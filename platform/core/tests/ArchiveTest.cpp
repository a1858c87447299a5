// The archive's byte rules: little-endian fields that round-trip, the string
// rule (length <= 0 keeps the target, text ends at the first zero byte), and
// truncated or corrupt data rejected with a clear message instead of garbage.
#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace morvex;

namespace {

std::vector<unsigned char> Bytes(const Buffer& buffer) {
  const unsigned char* data = buffer.GetData();
  return data == nullptr ? std::vector<unsigned char>() : std::vector<unsigned char>(data, data + buffer.Size());
}

std::vector<unsigned char> Written(const std::function<void(Archive&)>& write) {
  Buffer buffer;
  buffer.Open(IODevice::WriteOnly);
  Archive archive(buffer);
  EXPECT_FALSE(archive.IsLoading());
  write(archive);
  return Bytes(buffer);
}

TEST(ArchiveTest, FieldsAreLittleEndianWithTheDocumentedWidths) {
  struct Case {
    const char* what;
    std::function<void(Archive&)> write;
    std::vector<unsigned char> bytes;
  };
  const std::vector<Case> cases = {
      {"int32", [](Archive& a) { a.WriteInt32(0x01020304); }, {4, 3, 2, 1}},
      {"negative int32", [](Archive& a) { a.WriteInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"uint32", [](Archive& a) { a.WriteUInt32(0xA0B0C0D0u); }, {0xD0, 0xC0, 0xB0, 0xA0}},
      {"float", [](Archive& a) { a.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
      {"double", [](Archive& a) { a.WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"bool",
       [](Archive& a) {
         a.WriteBool(true);
         a.WriteBool(false);
       },
       {1, 0}},
      {"byte", [](Archive& a) { a.WriteByte(0xAB); }, {0xAB}},
      {"string", [](Archive& a) { a.WriteString("ab"); }, {2, 0, 0, 0, 'a', 'b'}},
      {"empty string", [](Archive& a) { a.WriteString(""); }, {0, 0, 0, 0}},
      {"vector",
       [](Archive& a) { a.WriteVector3(Vector3(1.0f, 0.0f, -2.0f)); },
       {0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0}},
      {"version", [](Archive& a) { a.WriteVersion(); }, {1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.write), c.bytes) << c.what;
}

TEST(ArchiveTest, EveryTypeRoundTripsThroughTransfer) {
  int32_t i = std::numeric_limits<int32_t>::min();
  uint32_t u = 0xFFFFFFFEu;
  float f = -3.25f;
  double d = 1.0 / 3.0;
  bool b = true;
  uint8_t byte = 200;
  std::string s("with\xC3\xA9 bytes");
  Vector3 v(1.5f, -2.5f, 1e-7f);
  Quaternion q(0.5f, -0.5f, 0.25f, 0.75f);  // w, x, y, z
  Buffer buffer;
  buffer.Open(IODevice::WriteOnly);
  {
    Archive out(buffer);
    out.Transfer(i);
    out.Transfer(u);
    out.Transfer(f);
    out.Transfer(d);
    out.Transfer(b);
    out.Transfer(byte);
    out.Transfer(s);
    out.Transfer(v);
    out.Transfer(q);
  }
  EXPECT_EQ(buffer.Size(), 4 + 4 + 4 + 8 + 1 + 1 + (4 + 12) + 12 + 16);

  buffer.Open(IODevice::ReadOnly);
  Archive in(buffer);
  ASSERT_TRUE(in.IsLoading());
  int32_t i2 = 0;
  uint32_t u2 = 0;
  float f2 = 0;
  double d2 = 0;
  bool b2 = false;
  uint8_t byte2 = 0;
  std::string s2;
  Vector3 v2;
  Quaternion q2;
  in.Transfer(i2);
  in.Transfer(u2);
  in.Transfer(f2);
  in.Transfer(d2);
  in.Transfer(b2);
  in.Transfer(byte2);
  in.Transfer(s2);
  in.Transfer(v2);
  in.Transfer(q2);
  EXPECT_EQ(i2, i);
  EXPECT_EQ(u2, u);
  EXPECT_EQ(f2, f);
  EXPECT_EQ(d2, d);
  EXPECT_EQ(b2, b);
  EXPECT_EQ(byte2, byte);
  EXPECT_EQ(s2, s);
  EXPECT_EQ(v2, v);
  EXPECT_EQ(q2, q);
  EXPECT_EQ(in.BytesLeft(), 0);
}

TEST(ArchiveTest, SpecialFloatsKeepTheirBits) {
  Buffer buffer;
  buffer.Open(IODevice::WriteOnly);
  Archive out(buffer);
  out.WriteFloat(std::numeric_limits<float>::infinity());
  out.WriteFloat(std::nanf(""));
  out.WriteDouble(-0.0);
  buffer.Open(IODevice::ReadOnly);
  Archive in(buffer);
  float inf = 0, nan = 0;
  double zero = 1;
  in.ReadFloat(inf);
  in.ReadFloat(nan);
  in.ReadDouble(zero);
  EXPECT_TRUE(std::isinf(inf));
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_TRUE(std::signbit(zero));
}

TEST(ArchiveTest, StringLengthZeroOrLessKeepsTheTargetAndTextEndsAtTheFirstZeroByte) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    std::string expected;
    int left;  // bytes not consumed
  };
  const std::vector<Case> cases = {
      {"length 0", {0, 0, 0, 0, 'x'}, "before", 1},
      {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 'x'}, "before", 1},
      {"zero inside", {4, 0, 0, 0, 'a', 0, 'b', 'c', 'x'}, "a", 1},
      {"leading zero", {2, 0, 0, 0, 0, 'b'}, "", 0},
      {"plain", {3, 0, 0, 0, 'a', 'b', 'c'}, "abc", 0},
  };
  for (const Case& c : cases) {
    Buffer buffer(c.bytes.data(), static_cast<int>(c.bytes.size()));
    Archive in(buffer);
    std::string target = "before";
    in.ReadString(target);
    EXPECT_EQ(target, c.expected) << c.what;
    EXPECT_EQ(in.BytesLeft(), c.left) << c.what;
  }
}

TEST(ArchiveTest, TruncatedOrCorruptDataIsRejectedWithItsMessage) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    std::function<void(Archive&)> read;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"int32 from 3 bytes",
       {1, 2, 3},
       [](Archive& a) {
         int32_t v;
         a.ReadInt32(v);
       },
       "Archive: unexpected end of data reading a 32-bit value: 4 bytes needed at offset 0, 3 left"},
      {"float after the end",
       {1, 2, 3, 4},
       [](Archive& a) {
         float v;
         a.ReadFloat(v);
         a.ReadFloat(v);
       },
       "Archive: unexpected end of data reading a 32-bit value: 4 bytes needed at offset 4, 0 left"},
      {"double from 6 bytes",
       {1, 2, 3, 4, 5, 6},
       [](Archive& a) {
         double v;
         a.ReadDouble(v);
       },
       "Archive: unexpected end of data reading a double: 8 bytes needed at offset 0, 6 left"},
      {"byte from nothing",
       {},
       [](Archive& a) {
         uint8_t v;
         a.ReadByte(v);
       },
       "Archive: unexpected end of data reading a byte: 1 bytes needed at offset 0, 0 left"},
      {"vector from 8 bytes",
       {0, 0, 0, 0, 0, 0, 0, 0},
       [](Archive& a) {
         Vector3 v;
         a.ReadVector3(v);
       },
       "Archive: unexpected end of data reading a vector: 12 bytes needed at offset 0, 8 left"},
      {"quaternion from 12 bytes", std::vector<unsigned char>(12, 0),
       [](Archive& a) {
         Quaternion q;
         a.ReadQuaternion(q);
       },
       "Archive: unexpected end of data reading a quaternion: 16 bytes needed at offset 0, 12 left"},
      {"raw bytes past the end",
       {1, 2},
       [](Archive& a) {
         char out[10];
         a.ReadBytes(out, 10);
       },
       "Archive: unexpected end of data reading bytes: 10 bytes needed at offset 0, 2 left"},
      {"string longer than the data",
       {100, 0, 0, 0, 'a', 'b', 'c'},
       [](Archive& a) {
         std::string s;
         a.ReadString(s);
       },
       "Archive: string length 100 at offset 0 exceeds the 3 bytes left"},
      {"absurd string length",
       {0xFF, 0xFF, 0xFF, 0x7F},
       [](Archive& a) {
         std::string s;
         a.ReadString(s);
       },
       "Archive: string length 2147483647 at offset 0 exceeds the 0 bytes left"},
      {"boolean byte 7",
       {7},
       [](Archive& a) {
         bool b;
         a.ReadBool(b);
       },
       "Archive: invalid boolean byte 7 at offset 0"},
      {"negative count",
       {0xFE, 0xFF, 0xFF, 0xFF},
       [](Archive& a) { a.ReadCount("child item", 29); },
       "Archive: negative child item count -2 at offset 0"},
      {"count the data cannot hold",
       {1, 0, 0, 0, 9, 9, 9, 9, 3, 0, 0, 0, 1, 2},
       [](Archive& a) {
         int32_t v;
         a.ReadInt32(v);
         a.ReadInt32(v);
         a.ReadCount("embedded item", 29);
       },
       "Archive: embedded item count 3 at offset 8 exceeds the 2 bytes left"},
      {"version from 5 bytes",
       {1, 0, 0, 0, 0},
       [](Archive& a) { a.ReadVersion(); },
       "Archive: unexpected end of data reading a 32-bit value: 4 bytes needed at offset 4, 1 left"},
  };
  for (const Case& c : cases) {
    Buffer buffer(c.bytes.data(), static_cast<int>(c.bytes.size()));
    Archive in(buffer);
    try {
      c.read(in);
      ADD_FAILURE() << c.what << ": no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
      EXPECT_EQ(e.GetMessage(), c.message) << c.what;
    }
  }
}

TEST(ArchiveTest, AFailedReadLeavesItsTargetUnchanged) {
  const unsigned char bytes[] = {9, 0, 0, 0, 'a'};
  Buffer buffer(bytes, sizeof bytes);
  Archive in(buffer);
  std::string text = "kept";
  EXPECT_THROW(in.ReadString(text), Exception);
  EXPECT_EQ(text, "kept");
  Buffer shortBuffer(bytes, 2);
  Archive shortIn(shortBuffer);
  int32_t value = 42;
  EXPECT_THROW(shortIn.ReadInt32(value), Exception);
  EXPECT_EQ(value, 42);
}

TEST(ArchiveTest, DirectionFollowsTheDeviceModeAndCanBeSet) {
  Buffer buffer;
  EXPECT_TRUE(Archive(buffer).IsLoading());
  buffer.Open(IODevice::ReadWrite);
  Archive archive(buffer);
  EXPECT_FALSE(archive.IsLoading());
  archive.IsLoading(true);
  EXPECT_TRUE(archive.IsLoading());
}

}  // namespace
