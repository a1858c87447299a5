// The morvexhost program as the demo and users run it: exit status, error
// messages and the PNG it writes.

#include "ModuleDirectory.h"

#include "Host.h"
#include "HostRunner.h"
#include "PngReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(HostProgramTest, BadModulesAndArgumentsFailNamingTheCulprit) {
  const std::string empty = morvex::testing::ModulePath("HostEmptyModule");
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {{"--plugin", "/nonexistent/Geometry.so"}, {"morvexhost: ", "/nonexistent/Geometry.so"}},
      {{"--plugin", empty}, {"morvexhost: ", empty, "GetPlugin"}},
      {{"--plugin", "NoSuchModule"}, {"morvexhost: ", "/NoSuchModule.so"}},
      {{"--renderer", "/nonexistent/morvexgl.so"},
       {"morvexhost: Cannot load renderer module \"/nonexistent/morvexgl.so\": "}},
      {{"--renderer", empty}, {"morvexhost: Renderer module \"" + empty + "\" has no entry \"CreateInstance\""}},
      {{"--frames", "0"}, {"morvexhost: option --frames needs a whole number", "usage: morvexhost"}},
      {{"--size", "3"}, {"morvexhost: unknown argument '--size'", "usage: morvexhost"}},
  };
  for (const Case& c : cases) {
    HostOutcome outcome = RunHost(c.arguments);
    EXPECT_NE(outcome.status, 0) << outcome.output;
    for (const std::string& mention : c.mentions) {
      EXPECT_NE(outcome.output.find(mention), std::string::npos)
          << "expected '" << mention << "' in: " << outcome.output;
    }
  }
}

TEST(HostProgramTest, WritesTheLastFrameAsAPngOfTheWindowSize) {
  for (bool sample : {false, true}) {
    const std::string path = ::testing::TempDir() + "/morvexhost_frame_" + (sample ? "sample" : "empty") + ".png";
    std::remove(path.c_str());
    std::vector<std::string> arguments = {"--width", "48", "--height", "32", "--frames", "3", "--output", path};
    if (sample) {
      arguments.push_back("--sample");
    }
    HostOutcome outcome = RunHost(arguments);
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    PngImage image = ReadPng(path);
    ASSERT_EQ(image.width, 48);
    ASSERT_EQ(image.height, 32);
    using morvexhost::Background;
    int background = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
      if (image.rgba[i] == Background::r && image.rgba[i + 1] == Background::g && image.rgba[i + 2] == Background::b &&
          image.rgba[i + 3] == Background::a) {
        ++background;
      }
    }
    EXPECT_EQ(background, 48 * 32) << "the host's clear colour should fill the frame";
  }
}

TEST(HostProgramTest, TestModuleServesAsRendererAndPluginFromTheCommandLine) {
  const std::string module = morvex::testing::ModulePath("HostTestModule");
  HostOutcome outcome = RunHost({"--renderer", module, "--plugin", module, "--frames", "2"});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output, "");
}

}  // namespace
