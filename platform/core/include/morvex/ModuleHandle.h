// A shared module opened with dlopen (every symbol bound now, none shared
// with later modules) and closed when its handle goes: what hosts and tests
// use to load a module by path and bind its entries by name.
#pragma once

#include <string>

namespace morvex {

class ModuleHandle {
 public:
  ModuleHandle() = default;
  // Opens the module; when that fails the handle stays closed and Error() says why.
  explicit ModuleHandle(const std::string& path);
  ~ModuleHandle();
  ModuleHandle(ModuleHandle&& other) noexcept;
  ModuleHandle& operator=(ModuleHandle&& other) noexcept;
  ModuleHandle(const ModuleHandle&) = delete;
  ModuleHandle& operator=(const ModuleHandle&) = delete;

  bool IsOpen() const { return module_ != nullptr; }
  const std::string& Path() const { return path_; }
  // The loader's reason the module did not open; empty once it is open.
  const std::string& Error() const { return error_; }
  // The exported symbol of that name; null when the module has none or is closed.
  void* Symbol(const std::string& name) const;
  template <typename Function>
  Function Entry(const std::string& name) const {
    return reinterpret_cast<Function>(Symbol(name));
  }
  void Close();

 private:
  std::string path_;
  std::string error_;
  void* module_ = nullptr;
};

}  // namespace morvex
