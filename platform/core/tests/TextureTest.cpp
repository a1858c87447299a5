#include <gtest/gtest.h>

#include <morvex/Texture.h>
#include <morvex/TextureInstance.h>
#include <morvex/TextureManager.h>

#include "LookTestKit.h"

namespace morvex {
namespace {

using looktest::Make;

// A texture without GL: it registers under its image name the way the
// renderer's texture does, and keeps the settings it is given.
class FakeTexture : public Texture {
 public:
  explicit FakeTexture(AbstractSceneItemFactory& factory) : Texture(factory) {}
  void SetImage(const std::string& name, unsigned char* bytes, unsigned count) override {
    if (!bytes || count == 0) return;
    TextureManager::GetInstance().Remove(image_);
    image_ = name;
    delete[] bytes_;
    bytes_ = bytes;
    count_ = count;
    id_ = 77;
    TextureManager::GetInstance().Add(this);
  }
  void SetImage(const std::string& fileName) override { SetImage(fileName, new unsigned char[1]{0}, 1); }
  const std::string& GetImage() const override { return image_; }
  bool IsLoaded() const override { return id_ != 0; }
  unsigned char* GetImageData() const override { return bytes_; }
  unsigned GetImageDataSize() const override { return count_; }
  TextureType GetTextureType() const override { return type_; }
  void SetTextureType(TextureType type) override { type_ = type; }
  unsigned GetTextureID() const override { return id_; }
  int GetTextureUnit() const override { return unit_; }
  void SetTextureUnit(int unit) override { unit_ = unit; }
  EnvironmentMode GetEnvironmentMode() const override { return mode_; }
  void SetEnvironmentMode(EnvironmentMode mode) override { mode_ = mode; }
  MinFilter GetMinFilter() const override { return NearestMipmapLinear; }
  void SetMinFilter(MinFilter) override {}
  MagFilter GetMagFilter() const override { return MagLinear; }
  void SetMagFilter(MagFilter) override {}
  CombineRGB GetCombineRGB() const override { return CombineModulate; }
  void SetCombineRGB(CombineRGB) override {}
  WrapType GetWrapU() const override { return Repeat; }
  void SetWrapU(WrapType) override {}
  WrapType GetWrapV() const override { return Repeat; }
  void SetWrapV(WrapType) override {}
  WrapType GetWrapW() const override { return Repeat; }
  void SetWrapW(WrapType) override {}
  void SetInvertY(bool invert) override { invertY_ = invert; }
  bool GetInvertY() const override { return invertY_; }
  Source GetSource0() const override { return SourceNone; }
  void SetSource0(Source) override {}
  Source GetSource1() const override { return SourceNone; }
  void SetSource1(Source) override {}
  Source GetSource2() const override { return SourceNone; }
  void SetSource2(Source) override {}
  ~FakeTexture() override { delete[] bytes_; }

 protected:
  void UnBind() override {}

 private:
  std::string image_;
  unsigned char* bytes_ = nullptr;
  unsigned count_ = 0;
  unsigned id_ = 0;
  int unit_ = 0;
  TextureType type_ = Texture2D;
  EnvironmentMode mode_ = Modulate;
  bool invertY_ = false;
};

SceneItemFactory<FakeTexture> textureFactory(SceneItemType::Texture, "{TEXTURE-TEST}", "Texture", "Texturing", 0);

unsigned char* Bytes() { return new unsigned char[4]{1, 2, 3, 4}; }

TEST(TextureManagerTest, FindsTexturesByImageNameAndTheLatestOfOneNameWins) {
  TextureManager& manager = TextureManager::GetInstance();
  auto brick = Make<FakeTexture>(textureFactory);
  auto copy = Make<FakeTexture>(textureFactory);
  EXPECT_EQ(manager.TextureWithName("brick.png"), nullptr);
  brick->SetImage("brick.png", Bytes(), 4);
  EXPECT_EQ(manager.TextureWithName("brick.png"), brick.get());
  copy->SetImage("brick.png", Bytes(), 4);
  EXPECT_EQ(manager.TextureWithName("brick.png"), copy.get());

  brick->SetImage("wall.png", Bytes(), 4);
  EXPECT_EQ(manager.TextureWithName("wall.png"), brick.get());
  manager.Remove("wall.png");
  EXPECT_EQ(manager.TextureWithName("wall.png"), nullptr);
  manager.Remove("never-registered.png");
  manager.Add(nullptr);
}

TEST(TextureManagerTest, ATextureLeavesTheRegistryWhenItIsDestroyed) {
  TextureManager& manager = TextureManager::GetInstance();
  const int before = manager.Size();
  {
    auto stone = Make<FakeTexture>(textureFactory);
    stone->SetImage("stone.png", Bytes(), 4);
    EXPECT_EQ(manager.Size(), before + 1);
  }
  EXPECT_EQ(manager.TextureWithName("stone.png"), nullptr) << "the registry points at a destroyed texture";
  EXPECT_EQ(manager.Size(), before);

  // Deleted directly, as a script's collection or a test does, too.
  auto* loose = static_cast<FakeTexture*>(textureFactory.Create());
  loose->SetImage("loose.png", Bytes(), 4);
  delete loose;
  EXPECT_EQ(manager.TextureWithName("loose.png"), nullptr);
}

TEST(TextureInstanceTest, ReadsItsTextureByNameAndDefaultsWithoutOne) {
  TextureInstance instance;
  instance.SetTextureName("moss.png");
  struct Expect {
    int unit, mode, type;
    unsigned id;
  };
  auto check = [&](const char* when, Expect e) {
    SCOPED_TRACE(when);
    instance.Prepare();
    EXPECT_EQ(instance.GetTextureUnit(), e.unit);
    EXPECT_EQ(instance.GetEnvironmentMode(), e.mode);
    EXPECT_EQ(instance.GetTextureType(), e.type);
    EXPECT_EQ(instance.GetTextureID(), e.id);
  };
  check("no texture of that name yet", {0, Texture::Modulate, Texture::Texture2D, 0});
  {
    auto moss = Make<FakeTexture>(textureFactory);
    moss->SetTextureUnit(2);
    moss->SetEnvironmentMode(Texture::Replace);
    moss->SetTextureType(Texture::Texture3D);
    moss->SetImage("moss.png", Bytes(), 4);
    check("registered", {2, Texture::Replace, Texture::Texture3D, 77});
  }
  check("after the texture is gone", {0, Texture::Modulate, Texture::Texture2D, 0});
  EXPECT_EQ(instance.GetType(), SceneItemType::TextureInstance);
}

TEST(TextureProperties, ImageUnitAndInvertYReachTheTexture) {
  auto texture = Make<FakeTexture>(textureFactory);
  EXPECT_TRUE(texture->SetPropertyValueByName("TextureUnit", 3));
  EXPECT_EQ(texture->GetTextureUnit(), 3);
  EXPECT_TRUE(texture->SetPropertyValueByName("InvertY", true));
  EXPECT_TRUE(texture->GetInvertY());
  EXPECT_TRUE(texture->SetPropertyValueByName("Image", std::string("leaf.png")));
  EXPECT_EQ(texture->GetImage(), "leaf.png");
  std::string image;
  EXPECT_TRUE(texture->GetPropertyValueByName("Image", image));
  EXPECT_EQ(image, "leaf.png");
  AbstractProperty* property = texture->GetPropertyByName("Image");
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->GetType(), AbstractProperty::FILE_PATH);
}

}  // namespace
}  // namespace morvex
