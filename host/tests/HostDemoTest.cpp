// The demo as scripts/demo.sh runs it, with the OpenGL renderer: the sample
// scene's clear colour fills the frame around the box its camera looks at.

#include "Host.h"
#include "HostRunner.h"
#include "PngReader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

TEST(HostDemoTest, SampleSceneThroughTheRendererShowsTheBoxOnTheClearColour) {
  const int width = 64, height = 48;
  const std::string path = ::testing::TempDir() + "/morvexhost_demo.png";
  std::remove(path.c_str());
  HostOutcome outcome = RunHost({"--renderer", "morvexgl", "--sample", "--width", std::to_string(width), "--height",
                                 std::to_string(height), "--frames", "2", "--output", path});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  PngImage image = ReadPng(path);
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  auto pixel = [&](int x, int yFromTop) {
    const std::uint8_t* p = &image.rgba[(static_cast<size_t>(yFromTop) * width + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  using morvexhost::Background;
  const std::array<int, 3> background = {Background::r, Background::g, Background::b};
  const int corners[][2] = {{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}};
  for (const auto& corner : corners) {
    EXPECT_EQ(pixel(corner[0], corner[1]), background) << "corner " << corner[0] << "," << corner[1];
  }
  EXPECT_NE(pixel(width / 2, height / 2), background) << "the box should cover the centre";
}

}  // namespace
