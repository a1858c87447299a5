// Byte devices that archives and streams read and write: an in-memory device,
// a buffer whose bytes can be handed in and out, and a file read and written
// whole.
#pragma once

#include <string>
#include <vector>

namespace morvex {

class Archive;

// An in-memory byte device. Reads and writes never go past its bytes; a write
// at the end grows it.
class IODevice {
 public:
  // A fixed type: scripts pass any number, and every int is a value of it.
  enum OpenMode : int { ReadOnly = 0, WriteOnly = 1, ReadWrite = 2 };
  IODevice();
  virtual ~IODevice();
  virtual bool Open(OpenMode);  // WriteOnly starts empty; the position goes to 0
  virtual bool IsOpen() const;
  virtual void Close();
  virtual bool IsSequential() const;
  virtual int Pos() const;
  virtual bool AtEnd() const;
  virtual bool Seek(int);  // 0..Size(); anything else: false, position kept
  virtual bool Reset();
  virtual int Read(char* out, int count);        // copies min(count, remaining); null or count <= 0: 0
  virtual int Write(const char* in, int count);  // overwrites/appends at Pos; null or count <= 0: 0
  virtual int Size() const;

 protected:
  friend class Archive;  // an archive loads when its device is read-only
  std::vector<unsigned char> bytes_;
  int pos_ = 0;
  OpenMode mode_ = ReadOnly;
  bool open_ = false;
};

class Buffer : public IODevice {
 public:
  Buffer();
  Buffer(const void* data, int size);  // copies the bytes
  ~Buffer() override;
  const unsigned char* GetData() const;  // null when empty
  unsigned char* GetData();
  void SetData(const void* data, int size);  // replaces the bytes; position back to 0
};

// A file held in memory while open: opening for reading loads it whole,
// closing after a write stores the buffer back. Only regular files are read,
// and only up to a maximum size checked before reading, so a device, a pipe
// or a huge file gives an error at once instead of reading forever.
class File : public Buffer {
 public:
  explicit File(const std::string& path);
  // ReadOnly: loads the file (false when it cannot be read, with the reason
  // in GetErrorString). WriteOnly starts empty, ReadWrite starts from the
  // file's bytes when it exists (false when an existing file cannot be
  // read, so Close cannot overwrite it); both return false when the file
  // cannot be written.
  bool Open(OpenMode) override;
  // The most bytes a read may load (at most, and by default, the largest
  // device size, INT_MAX).
  void SetMaximumSize(long long bytes);
  long long GetMaximumSize() const;
  // Why the last Open failed, e.g. "No such file or directory" or "not a
  // regular file"; empty after a successful one.
  const std::string& GetErrorString() const;
  // After WriteOnly/ReadWrite, writes the buffer to the file; a failed write
  // throws morvex::Exception.
  void Close() override;
  const std::string& GetPath() const;
  ~File() override;  // closes; a failure here cannot be reported and is dropped

 private:
  std::string path_;
  long long maximumSize_;
  std::string error_;
};

}  // namespace morvex
