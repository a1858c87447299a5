// The one exception type of the engine: where it was raised and why.
#pragma once

#include <exception>
#include <string>

namespace morvex {

class Exception : public std::exception {
 public:
  Exception(const std::string& file, int line, const std::string& message);
  ~Exception() override;
  const std::string& GetFile() const;
  int GetLine() const;
  const std::string& GetMessage() const;
  const char* what() const noexcept override;  // the message

 private:
  std::string file_;
  int line_;
  std::string message_;
};

}  // namespace morvex

// Raises a morvex::Exception at this line of the raising file, which names
// itself in a constant kSourceFile: a short name such as "platform/core/SDK",
// never the build machine's path. A location that callers compare is kept
// as named constants passed to the constructor instead.
#define MORVEX_THROW(message) throw ::morvex::Exception(kSourceFile, __LINE__, (message))
