#include <morvex/Exception.h>

namespace morvex {

Exception::Exception(const std::string& file, int line, const std::string& message)
    : file_(file), line_(line), message_(message) {}

Exception::~Exception() = default;

const std::string& Exception::GetFile() const { return file_; }
int Exception::GetLine() const { return line_; }
const std::string& Exception::GetMessage() const { return message_; }
const char* Exception::what() const noexcept { return message_.c_str(); }

}  // namespace morvex
