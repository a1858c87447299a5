#include "ElfCheck.h"

#include <morvex/Exception.h>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace morvexhost {

namespace {

const char* const kSourceFile = "host/ElfCheck";

#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int kMachine = EM_386;
#else
constexpr int kMachine = -1;  // not checked
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char kByteOrder = ELFDATA2MSB;
#endif

constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

bool ReadAt(int fd, unsigned long long offset, void* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, static_cast<char*>(out) + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

std::string Problem(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info;
  if (::fstat(fd, &info) != 0) return std::strerror(errno);
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  const unsigned long long size = static_cast<unsigned long long>(info.st_size);

  ElfW(Ehdr) header;
  if (size < sizeof header || !ReadAt(fd, 0, &header, sizeof header) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
    return "not an ELF file";
  }
  if (header.e_ident[EI_CLASS] != kClass) {
    return std::string("an ELF file of ") + (kClass == ELFCLASS64 ? "32" : "64") + "-bit class, this machine is " +
           (kClass == ELFCLASS64 ? "64" : "32") + "-bit";
  }
  if (header.e_ident[EI_DATA] != kByteOrder) return "an ELF file of the other byte order";
  if (header.e_type != ET_DYN) return "not a shared object";
  if (kMachine >= 0 && header.e_machine != kMachine) {
    return "built for another machine (ELF machine " + std::to_string(header.e_machine) + ")";
  }
  if (header.e_phnum == 0 || header.e_phentsize != sizeof(ElfW(Phdr))) return "no usable program headers";
  const unsigned long long tableEnd = static_cast<unsigned long long>(header.e_phoff) +
                                      static_cast<unsigned long long>(header.e_phnum) * sizeof(ElfW(Phdr));
  if (header.e_phoff > size || tableEnd > size) {
    return "truncated: its program headers end at byte " + std::to_string(tableEnd) + ", the file holds " +
           std::to_string(size);
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!ReadAt(fd, header.e_phoff, segments.data(), segments.size() * sizeof(ElfW(Phdr)))) {
    return "its program headers cannot be read";
  }
  unsigned long long needed = 0;
  for (const ElfW(Phdr) & segment : segments) {
    if (segment.p_type != PT_LOAD) continue;
    const unsigned long long offset = segment.p_offset, length = segment.p_filesz;
    if (offset > ~0ULL - length) return "a loadable segment lies past any file size";
    if (offset + length > needed) needed = offset + length;
  }
  if (needed > size) {
    return "truncated: its loadable segments need " + std::to_string(needed) + " bytes, the file holds " +
           std::to_string(size);
  }
  return "";
}

}  // namespace

void CheckLoadableModule(const std::string& path, const std::string& kind) {
  const std::string problem = Problem(path);
  if (!problem.empty()) {
    MORVEX_THROW("Cannot load " + kind + " module \"" + path + "\": " + problem);
  }
}

}  // namespace morvexhost
