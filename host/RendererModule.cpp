#include "RendererModule.h"

#include "ElfCheck.h"

#include <morvex/Exception.h>

namespace morvexhost {

namespace {

const char* const kSourceFile = "host/RendererModule";

}  // namespace

RendererModule::RendererModule(const std::string& path) : path_(path) {
  CheckLoadableModule(path, "renderer");
  module_ = morvex::ModuleHandle(path);
  if (!module_.IsOpen()) {
    MORVEX_THROW("Cannot load renderer module \"" + path + "\": " + module_.Error());
  }
  auto entry = [&](const char* name) {
    void* symbol = module_.Symbol(name);
    if (!symbol) {
      module_.Close();
      MORVEX_THROW("Renderer module \"" + path + "\" has no entry \"" + name + "\"");
    }
    return symbol;
  };
  auto create = reinterpret_cast<CreateFunction>(entry("CreateInstance"));
  delete_ = reinterpret_cast<DeleteFunction>(entry("DeleteInstance"));
  if (!create(&renderer_) || !renderer_) {
    renderer_ = nullptr;
    module_.Close();
    MORVEX_THROW("Renderer module \"" + path + "\": CreateInstance made no renderer");
  }
}

RendererModule::~RendererModule() {
  if (renderer_) {
    delete_(&renderer_);
    renderer_ = nullptr;
  }
}

}  // namespace morvexhost
