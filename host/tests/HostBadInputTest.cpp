// Hostile input to the host: module files the dynamic loader would crash on
// are refused before it maps them, and a PNG that cannot be written leaves
// whatever the output path named as it was.

#include "ElfCheck.h"
#include "HostRunner.h"
#include "ModuleDirectory.h"
#include "PngFile.h"
#include "RendererModule.h"

#include <morvex/Exception.h>

#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<char>;

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Scratch(const std::string& name) {
  return ::testing::TempDir() + "/morvexhost_" + std::to_string(::getpid()) + "_" + name;
}

std::string Module() { return morvex::testing::ModuleDirectory() + "/HostTestModule.so"; }

TEST(ElfCheckTest, OnlyAWholeSharedObjectOfThisMachineIsLoaded) {
  const Bytes module = ReadBytes(Module());
  ASSERT_GT(module.size(), 8192u);
  ElfW(Ehdr) header;
  std::memcpy(&header, module.data(), sizeof header);
  unsigned long long segmentsEnd = 0;
  for (int i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::memcpy(&segment, module.data() + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type == PT_LOAD)
      segmentsEnd = std::max<unsigned long long>(segmentsEnd, segment.p_offset + segment.p_filesz);
  }
  const auto patched = [&](size_t at, const void* value, size_t size) {
    Bytes copy = module;
    std::memcpy(copy.data() + at, value, size);
    return copy;
  };
  const uint16_t executable = ET_EXEC, otherMachine = EM_ARM;
  const unsigned char otherClass = ELFCLASS32;
  struct Case {
    const char* what;
    Bytes bytes;
    std::string reason;
  } cases[] = {
      {"its first 4096 bytes", Bytes(module.begin(), module.begin() + 4096),
       "truncated: its loadable segments need " + std::to_string(segmentsEnd) + " bytes, the file holds 4096"},
      {"one byte short", Bytes(module.begin(), module.begin() + static_cast<long>(segmentsEnd) - 1),
       "truncated: its loadable segments need " + std::to_string(segmentsEnd) + " bytes, the file holds " +
           std::to_string(segmentsEnd - 1)},
      {"only the ELF header", Bytes(module.begin(), module.begin() + sizeof(ElfW(Ehdr))),
       "truncated: its program headers end at byte " +
           std::to_string(header.e_phoff + header.e_phnum * sizeof(ElfW(Phdr))) + ", the file holds " +
           std::to_string(sizeof(ElfW(Ehdr)))},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, "not an ELF file"},
      {"empty", Bytes{}, "not an ELF file"},
      {"an executable", patched(offsetof(ElfW(Ehdr), e_type), &executable, 2), "not a shared object"},
      {"another machine", patched(offsetof(ElfW(Ehdr), e_machine), &otherMachine, 2),
       "built for another machine (ELF machine 40)"},
      {"32-bit class", patched(EI_CLASS, &otherClass, 1), "an ELF file of 32-bit class, this machine is 64-bit"},
  };
  const std::string path = Scratch("module.so");
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    try {
      morvexhost::CheckLoadableModule(path, "plug-in");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const morvex::Exception& e) {
      EXPECT_EQ(e.GetMessage(), "Cannot load plug-in module \"" + path + "\": " + c.reason) << c.what;
    }
  }
  EXPECT_NO_THROW(morvexhost::CheckLoadableModule(Module(), "plug-in"));
  try {
    morvexhost::CheckLoadableModule("/dev/zero", "renderer");
    ADD_FAILURE() << "a device accepted";
  } catch (const morvex::Exception& e) {
    EXPECT_EQ(e.GetMessage(), "Cannot load renderer module \"/dev/zero\": not a regular file");
  }
  std::remove(path.c_str());
}

// The program itself: a truncated module given as renderer or plug-in is a
// clear error and exit status 1, not a crash in the loader.
TEST(ElfCheckTest, TheHostRefusesATruncatedModuleWithStatusOne) {
  const Bytes module = ReadBytes(Module());
  const std::string path = Scratch("truncated.so");
  WriteBytes(path, Bytes(module.begin(), module.begin() + 4096));
  for (const char* option : {"--renderer", "--plugin"}) {
    const HostOutcome outcome = RunHost({option, path, "--frames", "1"});
    EXPECT_EQ(outcome.status, 1) << option << ": " << outcome.output;
    const std::string kind = std::string(option) == "--renderer" ? "renderer" : "plug-in";
    EXPECT_NE(outcome.output.find("morvexhost: Cannot load " + kind + " module \"" + path + "\": truncated: "),
              std::string::npos)
        << outcome.output;
  }
  std::remove(path.c_str());
}

TEST(PngFileTest, AnOutputPathThatIsNotARegularFileIsRefusedAndKept) {
  const std::vector<std::uint8_t> pixel(4, 255);
  const std::string directory = Scratch("output-dir");
  ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
  for (const std::string& path : {std::string("/dev/full"), std::string("/dev/null"), directory}) {
    struct stat before;
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    try {
      morvexhost::WritePng(path, 1, 1, pixel);
      ADD_FAILURE() << path << ": written";
    } catch (const morvex::Exception& e) {
      EXPECT_EQ(e.GetMessage(), "cannot write '" + path + "': it exists and is not a regular file");
    }
    struct stat after;
    ASSERT_EQ(::stat(path.c_str(), &after), 0) << path << " is gone";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
  }
  ::rmdir(directory.c_str());
}

// A write that fails part way (here the file size limit, as a full disk
// would) keeps the image that was there and leaves no partial file.
TEST(PngFileTest, AFailedWriteKeepsTheExistingImage) {
  const std::string directory = Scratch("full-disk");
  ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
  const std::string path = directory + "/frame.png";
  morvexhost::WritePng(path, 1, 1, std::vector<std::uint8_t>(4, 7));
  const Bytes before = ReadBytes(path);
  std::vector<std::uint8_t> noise(64 * 64 * 4);
  unsigned state = 12345;
  for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);

  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  rlimit limit;
  ::getrlimit(RLIMIT_FSIZE, &limit);
  rlimit small = limit;
  small.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  std::string message;
  try {
    morvexhost::WritePng(path, 64, 64, noise);
  } catch (const morvex::Exception& e) {
    message = e.GetMessage();
  }
  ::setrlimit(RLIMIT_FSIZE, &limit);
  ::sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(message.rfind("cannot write '" + path + "': ", 0), 0u) << message;
  EXPECT_NE(message.find("File too large"), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(path), before) << "the existing image changed";
  std::vector<std::string> left;
  if (FILE* list = ::popen(("ls " + directory).c_str(), "r")) {
    char name[256];
    while (std::fgets(name, sizeof name, list)) left.push_back(name);
    ::pclose(list);
  }
  EXPECT_EQ(left, std::vector<std::string>{"frame.png\n"}) << "a partial file was left beside the image";
  std::remove(path.c_str());
  ::rmdir(directory.c_str());
}

}  // namespace
