#pragma once
// The host program: a window with a GL context, the renderer and core
// plug-in modules, a scene, and the frame loop of the SDK.

#include "HostOptions.h"

#include <cstdint>
#include <memory>
#include <vector>

class GLWindow;

namespace morvex {
class SceneItem;
}

namespace morvexhost {

class RendererModule;

// The colour the host clears to when no renderer is loaded, as 8-bit RGBA.
struct Background {
  static constexpr std::uint8_t r = 51, g = 102, b = 153, a = 255;
};

class Host {
 public:
  // Opens the window, loads the renderer (Init with the window's rectangle,
  // then SDK::SetRenderer), loads the plug-ins through the SDK's plug-in
  // manager and builds the scene (the sample scene with --sample). Throws
  // morvex::Exception naming the module and entry when loading fails;
  // whatever was set up by then is torn down.
  explicit Host(const HostOptions&);
  // The scene is released, the renderer taken from the SDK and deleted,
  // the SDK destroyed (plug-ins unloaded), and the window closed last.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  morvex::SceneItem& Scene() { return *scene_; }

  // One frame into the back buffer: clear, then SDK::Update of the scene.
  void RenderFrame();
  void SwapBuffers();
  // The back buffer, bottom row first, 4 bytes per pixel.
  std::vector<std::uint8_t> ReadFrame() const;

  // The whole run of the command line: the frames, the last one read back
  // before its swap and written to the output file when one is given.
  void Run();

 private:
  void TearDown();

  HostOptions options_;
  std::unique_ptr<GLWindow> window_;
  std::unique_ptr<RendererModule> renderer_;
  morvex::SceneItem* scene_ = nullptr;  // one reference held by the host
};

// main's body: parses, runs, prints errors as "morvexhost: <message>" and
// answers the exit status.
int RunHostProgram(const std::vector<std::string>& arguments);

}  // namespace morvexhost
