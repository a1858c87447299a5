// The host's parts, in process: module lookup, options, PNG output, the
// renderer module's errors, and the order in which the host drives a
// renderer, a plug-in and the scene from start to teardown.

#include "ModuleDirectory.h"

#include "Host.h"
#include "HostOptions.h"
#include "ModulePath.h"
#include "PngFile.h"
#include "PngReader.h"
#include "RendererModule.h"

#include <morvex/Exception.h>
#include <morvex/IRenderer.h>
#include <morvex/ModuleHandle.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using morvexhost::Host;
using morvexhost::HostOptions;

const char* const kTestItemClsid = "{0B1C2D3E-4F50-4A6B-8C7D-9E0F1A2B3C4D}";

using morvex::testing::ModuleDirectory;

std::string TestModulePath() { return morvex::testing::ModulePath("HostTestModule"); }

std::string EmptyModulePath() { return morvex::testing::ModulePath("HostEmptyModule"); }

TEST(ModulePathTest, NamesAreLookedUpInTheModuleDirectoryAndPathsAreKept) {
  struct Case {
    const char* given;
    const char* directory;
    const char* expected;
  };
  const Case cases[] = {
      {"morvexgl", "/opt/m/lib", "/opt/m/lib/morvexgl.so"},
      {"morvexgl", "/opt/m/lib/", "/opt/m/lib/morvexgl.so"},
      {"Geometry.so", "/opt/m/lib", "/opt/m/lib/Geometry.so"},
      {"./Geometry.so", "/opt/m/lib", "./Geometry.so"},
      {"/elsewhere/ext_Dynamics.so", "/opt/m/lib", "/elsewhere/ext_Dynamics.so"},
      {"sub/module", "/opt/m/lib", "sub/module"},
      {"morvexgl", "", "./morvexgl.so"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(morvexhost::ResolveModulePath(c.given, c.directory), c.expected) << c.given;
  }
}

TEST(ModulePathTest, DefaultDirectoryIsTheLibDirectoryBesideBin) {
  // The test runs from the build's bin directory, as the host does.
  std::string directory = morvexhost::DefaultModuleDirectory();
  EXPECT_EQ(directory, ModuleDirectory());
  EXPECT_EQ(morvexhost::ResolveModulePath("HostTestModule", directory), directory + "/HostTestModule.so");
}

TEST(HostOptionsTest, ParsesEveryOptionInBothForms) {
  HostOptions options =
      morvexhost::ParseHostOptions({"--width", "320", "--height=200", "--renderer", "morvexgl", "--plugin", "Geometry",
                                    "--plugin=/x/ext_Dynamics.so", "--frames", "7", "--output", "out.png", "--sample"});
  EXPECT_EQ(options.width, 320);
  EXPECT_EQ(options.height, 200);
  EXPECT_EQ(options.renderer, "morvexgl");
  EXPECT_EQ(options.plugins, (std::vector<std::string>{"Geometry", "/x/ext_Dynamics.so"}));
  EXPECT_EQ(options.frames, 7);
  EXPECT_EQ(options.output, "out.png");
  EXPECT_TRUE(options.sample);
  EXPECT_FALSE(options.help);

  HostOptions defaults = morvexhost::ParseHostOptions({});
  EXPECT_EQ(defaults.width, 640);
  EXPECT_EQ(defaults.height, 480);
  EXPECT_EQ(defaults.frames, 1);
  EXPECT_TRUE(defaults.renderer.empty());
  EXPECT_TRUE(defaults.plugins.empty());
  EXPECT_TRUE(defaults.output.empty());
  EXPECT_FALSE(defaults.sample);
}

TEST(HostOptionsTest, BadArgumentsAreNamedInTheError) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--colour", "red"}, "unknown argument '--colour'"},
      {{"extra"}, "unknown argument 'extra'"},
      {{"--width"}, "option --width needs a value"},
      {{"--output="}, "option --output needs a value"},
      {{"--width", "wide"}, "option --width needs a whole number from 1 to 16384, got 'wide'"},
      {{"--height", "12px"}, "option --height needs a whole number from 1 to 16384, got '12px'"},
      {{"--height", "0"}, "option --height needs a whole number from 1 to 16384, got '0'"},
      {{"--width=99999999999999999999"},
       "option --width needs a whole number from 1 to 16384, got '99999999999999999999'"},
      {{"--frames", "-3"}, "option --frames needs a whole number from 1 to 1000000, got '-3'"},
  };
  for (const Case& c : cases) {
    try {
      morvexhost::ParseHostOptions(c.arguments);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const morvex::Exception& error) {
      EXPECT_EQ(error.GetMessage(), c.message);
    }
  }
}

TEST(PngFileTest, BottomUpPixelsAreWrittenTopRowFirst) {
  // Three rows of two pixels, bottom row first as GL reads them.
  const std::vector<std::uint8_t> bottomUp = {
      255, 0,   0,   255, 255, 0,   0,  255,  // bottom: red
      0,   255, 0,   128, 0,   255, 0,  128,  // middle: green, half alpha
      0,   0,   255, 255, 10,  20,  30, 255,  // top: blue, then a grey-blue
  };
  const std::string path = ::testing::TempDir() + "/morvexhost_rows.png";
  morvexhost::WritePng(path, 2, 3, bottomUp);
  PngImage image = ReadPng(path);
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.height, 3);
  const std::vector<std::uint8_t> topDown = {
      0, 0, 255, 255, 10, 20, 30, 255, 0, 255, 0, 128, 0, 255, 0, 128, 255, 0, 0, 255, 255, 0, 0, 255,
  };
  EXPECT_EQ(image.rgba, topDown);
}

TEST(PngFileTest, UnwritableFileAndWrongPixelCountAreErrorsNamingTheFile) {
  const std::vector<std::uint8_t> pixel = {1, 2, 3, 4};
  try {
    morvexhost::WritePng("/nonexistent-directory/frame.png", 1, 1, pixel);
    ADD_FAILURE() << "wrote into a missing directory";
  } catch (const morvex::Exception& error) {
    EXPECT_EQ(error.GetMessage().rfind("cannot write '/nonexistent-directory/frame.png': ", 0), 0u)
        << error.GetMessage();
  }
  try {
    morvexhost::WritePng(::testing::TempDir() + "/short.png", 2, 2, pixel);
    ADD_FAILURE() << "wrote 4 bytes as a 2x2 image";
  } catch (const morvex::Exception& error) {
    EXPECT_NE(error.GetMessage().find("4 bytes for a 2x2 RGBA image"), std::string::npos) << error.GetMessage();
  }
}

TEST(RendererModuleTest, MissingModuleOrEntryIsNamed) {
  try {
    morvexhost::RendererModule module("/nonexistent/morvexgl.so");
    ADD_FAILURE() << "opened a missing module";
  } catch (const morvex::Exception& error) {
    EXPECT_EQ(error.GetMessage().rfind("Cannot load renderer module \"/nonexistent/morvexgl.so\": ", 0), 0u)
        << error.GetMessage();
  }
  try {
    morvexhost::RendererModule module(EmptyModulePath());
    ADD_FAILURE() << "made a renderer from a module without entries";
  } catch (const morvex::Exception& error) {
    EXPECT_EQ(error.GetMessage(), "Renderer module \"" + EmptyModulePath() + "\" has no entry \"CreateInstance\"");
  }
}

// Keeps the test module loaded across the host's unload of it, so that its
// log can be read after the host is gone.
class HostDrivingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = morvex::ModuleHandle(TestModulePath());
    ASSERT_TRUE(module_.IsOpen()) << module_.Error();
    log_ = module_.Entry<const char* (*)()>("HostTestModuleLog");
    auto clear = module_.Entry<void (*)()>("HostTestModuleClearLog");
    ASSERT_NE(log_, nullptr);
    ASSERT_NE(clear, nullptr);
    clear();
  }
  void TearDown() override { module_.Close(); }
  std::string Log() const { return log_(); }

  morvex::ModuleHandle module_;
  const char* (*log_)() = nullptr;
};

TEST_F(HostDrivingTest, RendererPluginAndSceneRunInOrderAndGoInReverse) {
  HostOptions options;
  options.width = 48;
  options.height = 32;
  options.renderer = TestModulePath();
  options.plugins = {TestModulePath()};
  {
    Host host(options);
    EXPECT_EQ(Log(), "CreateInstance;Init window 0 0 48 32;Initialise;RegisterSystems;");
    morvex::SDK& sdk = morvex::SDK::GetInstance();
    EXPECT_EQ(sdk.GetScene(), &host.Scene());
    morvex::SceneItem* item = sdk.CreateSceneItem(kTestItemClsid);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTypeName(), "HostTestItem");
    host.Scene().InsertChildAtIndex(*item, -1);
    host.RenderFrame();
    host.SwapBuffers();
    host.RenderFrame();
    host.SwapBuffers();
  }
  EXPECT_EQ(Log(),
            "CreateInstance;Init window 0 0 48 32;Initialise;RegisterSystems;"
            "Clear;BeginScene;Render;Flip;Clear;BeginScene;Render;Flip;"
            "~HostTestItem;DeleteInstance;");
  // The plug-in's factory left the SDK with the plug-in.
  EXPECT_EQ(morvex::SDK::GetInstance().CreateSceneItem(kTestItemClsid), nullptr);
}

TEST_F(HostDrivingTest, WrittenFrameIsTheLastOneTopRowFirst) {
  HostOptions options;
  options.width = 40;
  options.height = 20;
  options.plugins = {TestModulePath()};
  options.frames = 2;
  options.output = ::testing::TempDir() + "/morvexhost_quarter.png";
  {
    Host host(options);
    morvex::SceneItem* item = morvex::SDK::GetInstance().CreateSceneItem(kTestItemClsid);
    ASSERT_NE(item, nullptr);
    host.Scene().InsertChildAtIndex(*item, -1);
    host.Run();
  }
  EXPECT_EQ(Log(), "Initialise;RegisterSystems;Render;Render;~HostTestItem;");
  PngImage image = ReadPng(options.output);
  ASSERT_EQ(image.width, 40);
  ASSERT_EQ(image.height, 20);
  using morvexhost::Background;
  auto pixel = [&](int x, int yFromTop) {
    const std::uint8_t* p = &image.rgba[(static_cast<size_t>(yFromTop) * 40 + x) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  const std::vector<int> red = {255, 0, 0, 255};
  const std::vector<int> background = {Background::r, Background::g, Background::b, Background::a};
  struct Case {
    int x, yFromTop;
    const std::vector<int>& colour;
  };
  const Case cases[] = {
      {0, 0, red}, {19, 9, red}, {20, 0, background}, {0, 10, background}, {39, 19, background},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pixel(c.x, c.yFromTop), c.colour) << "at " << c.x << "," << c.yFromTop << " from the top";
  }
}

std::vector<std::string> ChildNames(const morvex::SceneItem& item) {
  std::vector<std::string> names;
  for (int i = 0; i < item.GetChildCount(); ++i) {
    names.push_back(item.GetChildAtIndex(i)->GetInstanceName());
  }
  return names;
}

TEST_F(HostDrivingTest, SampleSceneSeesItsItemsThroughTheCameraAndRuns) {
  HostOptions options;
  options.width = 32;
  options.height = 24;
  options.renderer = TestModulePath();
  options.sample = true;
  options.frames = 2;
  Host host(options);
  ASSERT_EQ(ChildNames(host.Scene()), (std::vector<std::string>{"SampleClearColor", "SampleCamera"}));
  morvex::SceneItem* camera = host.Scene().Find("SampleCamera", false);
  ASSERT_NE(camera, nullptr);
  // Modules add items of their own under the camera; what the scene needs
  // from the core is the light first, so that it lights what follows, and
  // the white box with the coloured boxes beside it.
  const std::vector<std::string> seen = ChildNames(*camera);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "SampleLight");
  for (const char* name : {"SampleBox", "SampleRedBox", "SampleGreenBox", "SampleBlueBox"}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " is not under the camera";
  }
  host.Run();
  std::string log = Log();
  size_t frames = 0;
  for (size_t at = log.find("BeginScene;"); at != std::string::npos; at = log.find("BeginScene;", at + 1)) {
    ++frames;
  }
  EXPECT_EQ(frames, 2u) << log;
}

TEST_F(HostDrivingTest, SampleWalkersJoinTheirCrowdOnTheTerrain) {
  HostOptions options;
  options.width = 32;
  options.height = 24;
  options.renderer = TestModulePath();
  options.plugins = {morvex::testing::ModulePath("ext_Landscape"), morvex::testing::ModulePath("libext_Pathfinding")};
  options.sample = true;
  options.frames = 2;
  Host host(options);
  morvex::SceneItem* camera = host.Scene().Find("SampleCamera", false);
  ASSERT_NE(camera, nullptr);
  const std::vector<std::string> seen = ChildNames(*camera);
  for (const char* name : {"SampleTerrain", "SampleNavMesh", "SampleCrowd"}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " is not under the camera";
  }
  morvex::SceneItem* crowd = camera->Find("SampleCrowd", false);
  ASSERT_NE(crowd, nullptr);
  ASSERT_EQ(crowd->GetEmbeddedItemCount(), 3) << "the walkers are the crowd's";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(crowd->GetEmbeddedItemAtIndex(i)->GetInstanceName(), "SampleWalker" + std::to_string(i + 1));
  }
  host.Run();
}

TEST_F(HostDrivingTest, PluginByNameIsFoundBesideTheExecutable) {
  HostOptions options;
  options.width = 8;
  options.height = 8;
  options.plugins = {"HostTestModule"};
  Host host(options);
  EXPECT_EQ(Log(), "Initialise;RegisterSystems;");
  morvex::SceneItem* item = morvex::SDK::GetInstance().CreateSceneItem(kTestItemClsid);
  ASSERT_NE(item, nullptr);
  item->AddRef();
  item->Release();
  EXPECT_EQ(Log(), "Initialise;RegisterSystems;~HostTestItem;");
}

TEST_F(HostDrivingTest, FailingPluginTearsDownTheRendererAlreadyMade) {
  HostOptions options;
  options.width = 8;
  options.height = 8;
  options.renderer = TestModulePath();
  options.plugins = {EmptyModulePath()};
  try {
    Host host(options);
    ADD_FAILURE() << "a module without GetPlugin was accepted";
  } catch (const morvex::Exception& error) {
    EXPECT_NE(error.GetMessage().find(EmptyModulePath()), std::string::npos) << error.GetMessage();
    EXPECT_NE(error.GetMessage().find("GetPlugin"), std::string::npos) << error.GetMessage();
  }
  EXPECT_EQ(Log(), "CreateInstance;Init window 0 0 8 8;DeleteInstance;");
  // The SDK does not keep the deleted renderer (a use after free under ASan).
  EXPECT_EQ(morvex::SDK::GetInstance().GetRenderer().GetFactoryCount(), 0);
}

}  // namespace
