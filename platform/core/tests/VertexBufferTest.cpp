// Offsets, sizes, records and the bounds of the memory vertex buffer.
#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/VertexBuffer.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

using namespace morvex;

namespace {

// Positions at 0 (24 bytes), normals at 24 (24 bytes), first texture set at 48 (16 bytes).
MemoryVertexBuffer MakeTwoVertexBuffer() {
  MemoryVertexBuffer buffer;
  buffer.Create(VertexBuffer::ATTRIBUTES, VertexBuffer::DYNAMIC_DRAW, 64);
  const float positions[6] = {1, 2, 3, 4, 5, 6};
  const float normals[6] = {0, 1, 0, 0, 1, 0};
  const float uvs[4] = {0.5f, 0.5f, 1, 1};
  buffer.SubData(0, VertexBuffer::POSITION, sizeof positions, positions);
  buffer.SubData(24, VertexBuffer::NORMAL, sizeof normals, normals);
  buffer.SubData(48, VertexBuffer::UVW, sizeof uvs, uvs);
  return buffer;
}

TEST(VertexBuffer, SizeAtOffsetRunsToTheNextPresentOffset) {
  MemoryVertexBuffer buffer = MakeTwoVertexBuffer();
  const struct {
    VertexBuffer::OffsetType type;
    int size;
  } cases[] = {{VertexBuffer::POSITION, 24}, {VertexBuffer::NORMAL, 24}, {VertexBuffer::UVW, 16},
               {VertexBuffer::COLOUR, 0},    {VertexBuffer::UVW3, 0},    {static_cast<VertexBuffer::OffsetType>(9), 0}};
  for (const auto& k : cases) EXPECT_EQ(k.size, buffer.SizeAtOffset(k.type)) << "offset type " << k.type;
  EXPECT_EQ(24, buffer.GetOffset(VertexBuffer::NORMAL));
  EXPECT_EQ(-1, buffer.GetOffset(VertexBuffer::COLOUR));
}

TEST(VertexBuffer, RecordRoundTripsAndBadRecordsAreRefused) {
  MemoryVertexBuffer original = MakeTwoVertexBuffer();
  Buffer device;
  device.Open(IODevice::WriteOnly);
  {
    Archive out(device);
    original.Serialize(out);
  }
  ASSERT_EQ(10 * 4, device.Size());

  device.Open(IODevice::ReadOnly);
  Archive in(device);
  MemoryVertexBuffer loaded(in);
  EXPECT_EQ(VertexBuffer::DYNAMIC_DRAW, loaded.GetUsage());
  EXPECT_EQ(VertexBuffer::ATTRIBUTES, loaded.GetTarget());
  EXPECT_EQ(64, loaded.GetSize());
  EXPECT_EQ(48, loaded.GetOffset(VertexBuffer::UVW));
  EXPECT_EQ(16, loaded.SizeAtOffset(VertexBuffer::UVW));

  // usage, target, 7 offsets, size
  const struct {
    const char* name;
    int32_t record[10];
  } bad[] = {
      {"unknown usage", {3, 0, 0, -1, -1, -1, -1, -1, -1, 8}},
      {"unknown target", {0, 2, 0, -1, -1, -1, -1, -1, -1, 8}},
      {"negative size", {0, 0, -1, -1, -1, -1, -1, -1, -1, -4}},
      {"offset past the end", {0, 0, 0, 12, -1, -1, -1, -1, -1, 8}},
      {"offset below -1", {0, 0, -2, -1, -1, -1, -1, -1, -1, 8}},
  };
  for (const auto& k : bad) {
    SCOPED_TRACE(k.name);
    Buffer record(k.record, sizeof k.record);
    record.Open(IODevice::ReadOnly);
    Archive archive(record);
    MemoryVertexBuffer target = MakeTwoVertexBuffer();
    EXPECT_THROW(target.Serialize(archive), Exception);
    EXPECT_EQ(64, target.GetSize()) << "a refused record leaves the buffer as it was";
    EXPECT_EQ(24, target.GetOffset(VertexBuffer::NORMAL));
  }
}

TEST(MemoryVertexBuffer, WritesOutsideTheBufferAreRefused) {
  const unsigned char bytes[16] = {};
  const struct {
    const char* name;
    int offset, length;
    int type;
    const void* source;
  } bad[] = {
      {"past the end", 60, 8, VertexBuffer::COLOUR, bytes},
      {"negative offset", -4, 4, VertexBuffer::COLOUR, bytes},
      {"negative length", 0, -1, VertexBuffer::COLOUR, bytes},
      {"overflowing end", INT_MAX, 8, VertexBuffer::COLOUR, bytes},
      {"unknown offset type", 0, 4, 7, bytes},
      {"no source", 0, 4, VertexBuffer::COLOUR, nullptr},
  };
  for (const auto& k : bad) {
    SCOPED_TRACE(k.name);
    MemoryVertexBuffer buffer = MakeTwoVertexBuffer();
    const std::vector<unsigned char> before = buffer.GetData();
    EXPECT_THROW(buffer.SubData(k.offset, static_cast<VertexBuffer::OffsetType>(k.type), k.length, k.source),
                 Exception);
    EXPECT_EQ(before, buffer.GetData());
    EXPECT_EQ(-1, buffer.GetOffset(VertexBuffer::COLOUR));
  }

  MemoryVertexBuffer buffer = MakeTwoVertexBuffer();
  buffer.SubData(56, VertexBuffer::COLOUR, 8, bytes);  // exactly up to the end
  EXPECT_EQ(56, buffer.GetOffset(VertexBuffer::COLOUR));
  EXPECT_THROW(buffer.Create(VertexBuffer::INDICES, VertexBuffer::STATIC_DRAW, -1), Exception);
}

TEST(MemoryVertexBuffer, MapGivesTheBytesAndCreateStartsAfresh) {
  MemoryVertexBuffer buffer = MakeTwoVertexBuffer();
  auto* floats = static_cast<float*>(buffer.Map(VertexBuffer::READ_WRITE));
  ASSERT_NE(nullptr, floats);
  EXPECT_EQ(4.0f, floats[3]);
  EXPECT_EQ(floats, buffer.Map(VertexBuffer::READ_ONLY));

  buffer.Create(VertexBuffer::INDICES, VertexBuffer::STATIC_DRAW, 12);
  EXPECT_EQ(12, buffer.GetSize());
  EXPECT_EQ(-1, buffer.GetOffset(VertexBuffer::POSITION));
  EXPECT_EQ(std::vector<unsigned char>(12, 0), buffer.GetData());

  MemoryVertexBuffer empty;
  EXPECT_EQ(nullptr, empty.Map(VertexBuffer::READ_ONLY));
}

}  // namespace
