#include <morvex/ModuleHandle.h>

#include <dlfcn.h>

#include <utility>

namespace morvex {

ModuleHandle::ModuleHandle(const std::string& path) : path_(path) {
  module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module_ == nullptr) {
    const char* reason = dlerror();
    error_ = reason != nullptr ? reason : "unknown error";
  }
}

ModuleHandle::~ModuleHandle() { Close(); }

ModuleHandle::ModuleHandle(ModuleHandle&& other) noexcept
    : path_(std::move(other.path_)), error_(std::move(other.error_)), module_(std::exchange(other.module_, nullptr)) {}

ModuleHandle& ModuleHandle::operator=(ModuleHandle&& other) noexcept {
  if (this != &other) {
    Close();
    path_ = std::move(other.path_);
    error_ = std::move(other.error_);
    module_ = std::exchange(other.module_, nullptr);
  }
  return *this;
}

void* ModuleHandle::Symbol(const std::string& name) const {
  if (module_ == nullptr) return nullptr;
  dlerror();
  return dlsym(module_, name.c_str());
}

void ModuleHandle::Close() {
  if (module_ != nullptr) dlclose(std::exchange(module_, nullptr));
}

}  // namespace morvex
