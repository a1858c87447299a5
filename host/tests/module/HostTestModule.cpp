// A module for the host's tests that is both a renderer module (a
// NullRenderer that logs) and a core plug-in with one item factory, so one
// log shows the order in which the host drives them. Its item paints the
// top-left quarter of the viewport red, so a frame shows where it landed.

#include <morvex/NullRenderer.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/PluginEntry.h>

#include <GL/gl.h>

#include <string>

namespace {

std::string& Log() {
  static std::string log;
  return log;
}

void Note(const std::string& entry) { Log() += entry + ";"; }

class HostTestItem : public morvex::SceneItem {
 public:
  explicit HostTestItem(morvex::AbstractSceneItemFactory& factory) : SceneItem(factory) {}
  ~HostTestItem() override { Note("~HostTestItem"); }
  void Render(double, morvex::IRenderer&) override {
    Note("Render");
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, viewport[3] / 2, viewport[2] / 2, viewport[3] - viewport[3] / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
};

class HostTestRenderer : public morvex::NullRenderer {
 public:
  void Init(morvex::HWND window, morvex::Rectangle bounds) override {
    Note(std::string("Init ") + (window ? "window " : "null ") + std::to_string(bounds.left) + " " +
         std::to_string(bounds.top) + " " + std::to_string(bounds.right) + " " + std::to_string(bounds.bottom));
  }
  void BeginScene() override { Note("BeginScene"); }
  void Flip() override { Note("Flip"); }
  void Clear(unsigned int) override { Note("Clear"); }
};

class HostTestPlugin : public morvex::SceneItemPlugin {
 public:
  std::string GetPluginId() override { return "5f0c1d2e-8a7b-4c3d-9e1f-2a3b4c5d6e7f"; }
  void Initialise() override { Note("Initialise"); }
  void RegisterSystems() override { Note("RegisterSystems"); }
  int GetSceneItemFactoryCount() override { return 1; }
  morvex::AbstractSceneItemFactory* GetSceneItemFactory(const std::string& clsid) override {
    return clsid == factory_.GetCLSID() ? &factory_ : nullptr;
  }
  morvex::AbstractSceneItemFactory* GetSceneItemFactory(int index) override { return index == 0 ? &factory_ : nullptr; }

 private:
  morvex::SceneItemFactory<HostTestItem> factory_{morvex::SceneItemType::Extension,
                                                  "{0B1C2D3E-4F50-4A6B-8C7D-9E0F1A2B3C4D}", "HostTestItem", "Tests", 0};
};

}  // namespace

MORVEX_PLUGIN_ENTRY(HostTestPlugin)

MORVEX_MODULE_ENTRY bool CreateInstance(morvex::IRenderer** renderer) {
  if (*renderer) {
    return false;
  }
  Note("CreateInstance");
  *renderer = new HostTestRenderer;
  return true;
}

MORVEX_MODULE_ENTRY bool DeleteInstance(morvex::IRenderer** renderer) {
  if (!*renderer) {
    return false;
  }
  Note("DeleteInstance");
  delete *renderer;
  return true;
}

MORVEX_MODULE_ENTRY const char* HostTestModuleLog() { return Log().c_str(); }

MORVEX_MODULE_ENTRY void HostTestModuleClearLog() { Log().clear(); }
