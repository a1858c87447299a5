#include "Host.h"

#include "GLWindow.h"
#include "ModulePath.h"
#include "PngFile.h"
#include "ElfCheck.h"
#include "RendererModule.h"
#include "SampleScene.h"

#include <morvex/Exception.h>
#include <morvex/Group.h>
#include <morvex/IRenderer.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneItemPluginManager.h>

#include <GL/glew.h>

#include <iostream>
#include <stdexcept>

namespace morvexhost {

namespace {

const char* const kSourceFile = "host/Host";

// The scene's root is a plain Group. The SDK makes it when some module
// registers a Group factory; otherwise the host's own factory does, kept for
// the whole process because every item refers to its factory.
morvex::SceneItem* CreateRoot(morvex::SDK& sdk) {
  const std::string name = "Scene";
  morvex::SceneItem* root = sdk.CreateSceneItem(morvex::SceneItemType::Group, name, "");
  if (root) {
    return root;
  }
  static morvex::SceneItemFactory<morvex::Group> factory(morvex::SceneItemType::Group,
                                                         "{7E3A4C21-58B9-4F0D-A6C2-3D91B0E4F5A8}", "Group", "Host",
                                                         morvex::AbstractSceneItemFactory::IsBranch);
  root = factory.Create();
  root->EnsureMaps();
  root->SetInstanceName(name);
  return root;
}

}  // namespace

Host::Host(const HostOptions& options) : options_(options) {
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  try {
    try {
      window_ = std::make_unique<GLWindow>(options.width, options.height, "morvexhost");
    } catch (const std::runtime_error& error) {
      MORVEX_THROW(error.what());
    }
    if (!sdk.IsInitialised()) {
      sdk.Initialise(morvex::SDK::Settings{});
    }
    const std::string moduleDirectory = DefaultModuleDirectory();
    if (!options.renderer.empty()) {
      renderer_ = std::make_unique<RendererModule>(ResolveModulePath(options.renderer, moduleDirectory));
      morvex::Rectangle bounds{0, 0, options.width, options.height};
      renderer_->Renderer().Init(reinterpret_cast<morvex::HWND>(window_->NativeWindow()), bounds);
      sdk.SetRenderer(&renderer_->Renderer());
    }
    sdk.OnSize(options.width, options.height);
    for (const std::string& plugin : options.plugins) {
      const std::string path = ResolveModulePath(plugin, moduleDirectory);
      CheckLoadableModule(path, "plug-in");
      if (!sdk.GetSceneItemPluginManager()->Load(path)) {
        MORVEX_THROW("Plug-in module \"" + path + "\" is loaded twice");
      }
    }
    scene_ = CreateRoot(sdk);
    scene_->AddRef();
    if (options.sample) {
      BuildSampleScene(sdk, *scene_);
    }
    sdk.SetScene(scene_);
  } catch (...) {
    TearDown();
    throw;
  }
}

Host::~Host() { TearDown(); }

void Host::TearDown() {
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  // Items may free GL objects when they go, and the renderer and the
  // plug-ins' statics may too: everything goes while the context is current.
  if (window_) {
    window_->MakeCurrent();
  }
  if (scene_) {
    if (sdk.GetScene() == scene_) {
      sdk.SetScene(nullptr);
    }
    scene_->Release();
    scene_ = nullptr;
  }
  if (renderer_) {
    sdk.SetRenderer(nullptr);
    renderer_.reset();
  }
  sdk.Destroy();
  window_.reset();
}

void Host::RenderFrame() {
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  // The renderer owns the GL state (the clear colour among it); without
  // one the host clears to its own background so the frame is defined.
  if (renderer_) {
    sdk.GetRenderer().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClearColor(Background::r / 255.0f, Background::g / 255.0f, Background::b / 255.0f, Background::a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  sdk.Update(*scene_);
}

void Host::SwapBuffers() { window_->SwapBuffers(); }

std::vector<std::uint8_t> Host::ReadFrame() const {
  glFinish();
  return window_->ReadPixels(0, 0, window_->Width(), window_->Height());
}

void Host::Run() {
  for (int frame = 1; frame <= options_.frames; ++frame) {
    RenderFrame();
    if (frame == options_.frames && !options_.output.empty()) {
      WritePng(options_.output, window_->Width(), window_->Height(), ReadFrame());
    }
    SwapBuffers();
  }
}

int RunHostProgram(const std::vector<std::string>& arguments) {
  try {
    HostOptions options = ParseHostOptions(arguments);
    if (options.help) {
      std::cout << HostUsage();
      return 0;
    }
    Host host(options);
    host.Run();
    return 0;
  } catch (const morvex::Exception& error) {
    std::cerr << "morvexhost: " << error.GetMessage() << "\n";
    if (error.GetFile() == "host/HostOptions") {
      std::cerr << HostUsage();
    }
  } catch (const std::exception& error) {
    std::cerr << "morvexhost: " << error.what() << "\n";
  }
  return 1;
}

}  // namespace morvexhost
