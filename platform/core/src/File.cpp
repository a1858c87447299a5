#include <morvex/IODevice.h>

#include <fstream>
#include <iterator>
#include <limits>

#include <morvex/Exception.h>

namespace morvex {

namespace {

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  // Positions and sizes of devices are int.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  out.swap(bytes);
  return true;
}

}  // namespace

File::File(const std::string& path) : path_(path) {}

File::~File() {
  try {
    Close();
  } catch (const Exception&) {
  }
}

bool File::Open(OpenMode mode) {
  if (open_) Close();
  std::vector<unsigned char> bytes;
  if (mode == ReadOnly) {
    if (!ReadWholeFile(path_, bytes)) return false;
  } else {
    if (mode == ReadWrite) ReadWholeFile(path_, bytes);
    // Find out now, not at Close, whether the file can be written.
    std::ofstream probe(path_, std::ios::binary | std::ios::app);
    if (!probe) return false;
  }
  bytes_.swap(bytes);
  mode_ = mode;
  open_ = true;
  pos_ = 0;
  return true;
}

void File::Close() {
  if (!open_) return;
  open_ = false;
  pos_ = 0;
  if (mode_ == ReadOnly) return;
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  if (out) out.close();
  if (!out) throw Exception("File.cpp", __LINE__, "File: could not write \"" + path_ + "\"");
}

const std::string& File::GetPath() const { return path_; }

}  // namespace morvex
