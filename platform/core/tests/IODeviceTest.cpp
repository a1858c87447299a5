// Memory devices, buffers and files: reads and writes stay within the bytes,
// streams zero-fill short reads, and files are read and written whole.
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/Stream.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace morvex;

namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "morvex_" + std::to_string(::getpid()) + "_" + name;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(IODeviceTest, ReadAndWriteStayWithinTheBytes) {
  IODevice device;
  EXPECT_TRUE(device.Open(IODevice::ReadWrite));
  EXPECT_EQ(device.Write("abcdef", 6), 6);
  EXPECT_EQ(device.Write(nullptr, 3), 0);
  EXPECT_EQ(device.Write("x", -1), 0);
  EXPECT_TRUE(device.AtEnd());
  EXPECT_TRUE(device.Seek(2));
  EXPECT_EQ(device.Write("XY", 2), 2);  // overwrites in place
  EXPECT_EQ(device.Size(), 6);
  EXPECT_FALSE(device.Seek(7));
  EXPECT_FALSE(device.Seek(-1));
  EXPECT_EQ(device.Pos(), 4);
  EXPECT_TRUE(device.Reset());

  char out[10] = {};
  EXPECT_EQ(device.Read(out, 10), 6);
  EXPECT_EQ(std::string(out, 6), "abXYef");
  EXPECT_EQ(device.Read(out, 10), 0);
  EXPECT_EQ(device.Read(nullptr, 4), 0);
  EXPECT_TRUE(device.Seek(6));
  EXPECT_EQ(device.Write("gh", 2), 2);  // a write at the end grows the device
  EXPECT_EQ(device.Size(), 8);
}

TEST(IODeviceTest, WriteOnlyStartsEmpty) {
  Buffer buffer("old", 3);
  EXPECT_TRUE(buffer.Open(IODevice::WriteOnly));
  EXPECT_EQ(buffer.Size(), 0);
  EXPECT_EQ(buffer.GetData(), nullptr);
  buffer.Write("n", 1);
  buffer.SetData("fresh", 5);
  EXPECT_EQ(buffer.Pos(), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), 5), "fresh");
}

TEST(IODeviceTest, StreamZeroFillsAShortRead) {
  Buffer buffer("ab", 2);
  Stream stream(buffer);
  char out[5] = {'z', 'z', 'z', 'z', 'q'};
  stream.ReadBytes(out, 4);
  EXPECT_EQ(std::string(out, 5), std::string("ab\0\0q", 5));
}

TEST(IODeviceTest, FileIsReadAndWrittenWhole) {
  const std::string path = TempPath("whole.bin");
  std::remove(path.c_str());
  {
    File file(path);
    EXPECT_FALSE(file.Open(IODevice::ReadOnly));  // missing
    ASSERT_TRUE(file.Open(IODevice::WriteOnly));
    file.Write("hello\0world", 11);
    file.Close();
  }
  EXPECT_EQ(ReadFile(path), std::string("hello\0world", 11));

  File file(path);
  ASSERT_TRUE(file.Open(IODevice::ReadOnly));
  EXPECT_EQ(file.Size(), 11);
  EXPECT_EQ(file.GetPath(), path);
  file.Close();

  {
    File appended(path);
    ASSERT_TRUE(appended.Open(IODevice::ReadWrite));  // starts from the file's bytes
    appended.Seek(appended.Size());
    appended.Write("!", 1);
  }  // the destructor closes and writes back
  EXPECT_EQ(ReadFile(path), std::string("hello\0world!", 12));
  std::remove(path.c_str());
}

TEST(IODeviceTest, UnwritableFileRefusesToOpen) {
  File file(TempPath("no_such_dir") + "/x.bin");
  EXPECT_FALSE(file.Open(IODevice::WriteOnly));
  EXPECT_FALSE(file.IsOpen());
}

}  // namespace

namespace {

// A file is read only when it is a regular file within the maximum size;
// anything else fails at once with the reason, and a read-write open of a
// file that exists but cannot be read fails too rather than overwrite it.
TEST(IODeviceTest, FilesReadOnlyRegularFilesWithinTheirMaximum) {
  const std::string dir = TempPath("dir");
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  const std::string fifo = TempPath("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string five = TempPath("five");
  { std::ofstream(five, std::ios::binary) << "12345"; }
  struct Case {
    std::string path;
    long long maximum;
    IODevice::OpenMode mode;
    std::string error;  // empty: opens
  } cases[] = {
      {dir, -1, IODevice::ReadOnly, "it is a directory"},
      {"/dev/zero", -1, IODevice::ReadOnly, "not a regular file"},
      {fifo, -1, IODevice::ReadOnly, "not a regular file"},
      {fifo, -1, IODevice::ReadWrite, "not a regular file"},
      {TempPath("absent"), -1, IODevice::ReadOnly, "No such file or directory"},
      {five, 4, IODevice::ReadOnly, "it holds 5 bytes, more than the 4 allowed"},
      {five, 4, IODevice::ReadWrite, "it holds 5 bytes, more than the 4 allowed"},
      {five, 5, IODevice::ReadOnly, ""},
  };
  for (const Case& c : cases) {
    File file(c.path);
    if (c.maximum >= 0) file.SetMaximumSize(c.maximum);
    EXPECT_EQ(file.Open(c.mode), c.error.empty()) << c.path;
    EXPECT_EQ(file.GetErrorString(), c.error) << c.path;
  }
  EXPECT_EQ(ReadFile(five), "12345") << "a refused read-write open changed the file";
  std::remove(five.c_str());
  std::remove(fifo.c_str());
  ::rmdir(dir.c_str());
}

}  // namespace
