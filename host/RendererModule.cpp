#include "RendererModule.h"

#include "ElfCheck.h"

#include <morvex/Exception.h>

#include <dlfcn.h>

namespace morvexhost {

namespace {

const char* const kFile = "host/RendererModule";

}  // namespace

RendererModule::RendererModule(const std::string& path) : path_(path) {
  CheckLoadableModule(path, "renderer");
  module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module_) {
    const char* reason = dlerror();
    throw morvex::Exception(kFile, __LINE__,
                            "Cannot load renderer module \"" + path + "\": " + (reason ? reason : "unknown error"));
  }
  auto entry = [&](const char* name) {
    dlerror();
    void* symbol = dlsym(module_, name);
    if (!symbol) {
      dlclose(module_);
      module_ = nullptr;
      throw morvex::Exception(kFile, __LINE__, "Renderer module \"" + path + "\" has no entry \"" + name + "\"");
    }
    return symbol;
  };
  auto create = reinterpret_cast<CreateFunction>(entry("CreateInstance"));
  delete_ = reinterpret_cast<DeleteFunction>(entry("DeleteInstance"));
  if (!create(&renderer_) || !renderer_) {
    renderer_ = nullptr;
    dlclose(module_);
    module_ = nullptr;
    throw morvex::Exception(kFile, __LINE__, "Renderer module \"" + path + "\": CreateInstance made no renderer");
  }
}

RendererModule::~RendererModule() {
  if (renderer_) {
    delete_(&renderer_);
    renderer_ = nullptr;
  }
  if (module_) {
    dlclose(module_);
  }
}

}  // namespace morvexhost
