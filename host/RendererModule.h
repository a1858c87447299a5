#pragma once
// A renderer module opened by path: its CreateInstance makes the
// renderer, its DeleteInstance deletes it when this object goes.

#include <morvex/ModuleHandle.h>

#include <string>

namespace morvex {
class IRenderer;
}

namespace morvexhost {

class RendererModule {
 public:
  // Opens the module and makes its renderer; a GL context must be current.
  // Throws morvex::Exception naming the module and, when one is missing or
  // fails, the entry.
  explicit RendererModule(const std::string& path);
  ~RendererModule();  // DeleteInstance, then the module is closed
  RendererModule(const RendererModule&) = delete;
  RendererModule& operator=(const RendererModule&) = delete;

  morvex::IRenderer& Renderer() { return *renderer_; }
  const std::string& Path() const { return path_; }

 private:
  using CreateFunction = bool (*)(morvex::IRenderer**);
  using DeleteFunction = bool (*)(morvex::IRenderer**);

  std::string path_;
  morvex::ModuleHandle module_;
  DeleteFunction delete_ = nullptr;
  morvex::IRenderer* renderer_ = nullptr;
};

}  // namespace morvexhost
