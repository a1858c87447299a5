// The font settings the core keeps for renderer fonts, and their record.
#include <morvex/Archive.h>
#include <morvex/Font.h>
#include <morvex/IODevice.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvex;

namespace {

class SettingsOnlyFont : public Font {
 public:
  using Font::Font;
  void GetDimensions(const std::string&, float&, float&, float&, float&, float&, float&) override {}
  void Print(const std::string&, float, float, float) override {}
};

std::vector<unsigned char> Save(Font& font) {
  Buffer device;
  device.Open(IODevice::WriteOnly);
  Archive archive(device);
  font.Serialize(archive);
  return std::vector<unsigned char>(device.GetData(), device.GetData() + device.Size());
}

TEST(Font, RecordRoundTripsEverySettingByteForByte) {
  SettingsOnlyFont font(Font::PolygonFont, 24, "fonts/Sans.ttf");
  font.SetAlignment(Font::Right);
  font.SetAnchor(Vector3(1, 2, 3));
  font.SetColor(Vector4(0.1f, 0.2f, 0.3f, 0.4f));
  const std::vector<unsigned char> saved = Save(font);

  SettingsOnlyFont loaded;
  Buffer device(saved.data(), static_cast<int>(saved.size()));
  device.Open(IODevice::ReadOnly);
  Archive archive(device);
  loaded.Serialize(archive);
  EXPECT_EQ(Font::PolygonFont, loaded.GetType());
  EXPECT_EQ(24, loaded.GetSize());
  EXPECT_EQ("fonts/Sans.ttf", loaded.GetFace());
  EXPECT_EQ(Font::Right, loaded.GetAlignment());
  EXPECT_EQ(Vector3(1, 2, 3), loaded.GetAnchor());
  EXPECT_EQ(Vector4(0.1f, 0.2f, 0.3f, 0.4f), loaded.GetColor());
  EXPECT_EQ(saved, Save(loaded));
}

TEST(Font, UnknownTypesAndAlignmentsAreKept) {
  // Renderers decide what to do with them (no face, left alignment); the settings must survive.
  SettingsOnlyFont font;
  font.SetType(static_cast<Font::Type>(9));
  font.SetAlignment(static_cast<Font::Alignment>(7));
  SettingsOnlyFont copy(font);
  EXPECT_EQ(9, copy.GetType());
  EXPECT_EQ(7, copy.GetAlignment());
}

}  // namespace
