// Textures on real GL: images decoded from memory and files and drawn onto a
// quad, settings and their saved record, the texture registry, bad input, and
// the ownership of image bytes and GL textures.
#include "ItemRecords.h"
#include "RendererTestKit.h"
#include "TextureGL.h"

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/RCObject.h>
#include <morvex/TextureManager.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace morvexgltest {
namespace {

using morvex::Texture;
using morvex::TextureGL;
using morvex::TextureManager;
using Bytes = std::vector<unsigned char>;

struct Texel {
  unsigned char r, g, b;
};

const Texel kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// An uncompressed true-colour TGA, rows given top first.
Bytes Tga(int width, int height, const std::vector<Texel>& topRowFirst) {
  Bytes file(18, 0);
  file[2] = 2;
  file[12] = static_cast<unsigned char>(width);
  file[14] = static_cast<unsigned char>(height);
  file[16] = 24;
  file[17] = 0x20;  // top-left origin
  for (const Texel& t : topRowFirst) {
    file.push_back(t.b);
    file.push_back(t.g);
    file.push_back(t.r);
  }
  return file;
}

// 8 x 8 in four solid quadrants: red top left, green top right, blue bottom
// left, white bottom right. Solid 4 x 4 blocks survive DXT compression.
Bytes Quadrants() {
  std::vector<Texel> texels;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      texels.push_back(y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite));
    }
  }
  return Tga(8, 8, texels);
}

unsigned char* Block(const Bytes& bytes) {
  auto* block = new unsigned char[bytes.size()];
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

Bytes Held(const Texture& texture) {
  const unsigned char* data = texture.GetImageData();
  return data ? Bytes(data, data + texture.GetImageDataSize()) : Bytes();
}

// A record with its header; loaded into an item made by its factory, the
// header (type, CLSID) is dropped, as the generic loader reads it.
constexpr auto Record = &morvex::testing::SaveRecord;
constexpr auto Load = &morvex::testing::LoadRecordInto;

void AppendInt(Bytes& out, int32_t value) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<unsigned char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
  }
}

// A texel colour as it comes back from GL: SOIL keeps colours inside the
// NTSC-safe range 16 to 235.
Rgba Shown(const Texel& t) {
  const auto safe = [](unsigned char v) { return static_cast<std::uint8_t>(16 + v * 219 / 255); };
  return Rgba{safe(t.r), safe(t.g), safe(t.b), 255};
}

class TextureGLTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    char pattern[] = "/tmp/morvex-texture-XXXXXX";
    const int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    close(fd);
    imagePath = pattern;
  }

  void TearDown() override {
    for (TextureGL* texture : textures) {
      texture->Release();
    }
    textures.clear();
    std::remove(imagePath.c_str());
    RendererTest::TearDown();
  }

  // A new texture from the renderer, held until the test ends.
  TextureGL& NewTexture() {
    auto* texture = dynamic_cast<TextureGL*>(renderer->CreateTexture());
    EXPECT_NE(texture, nullptr);
    texture->AddRef();
    textures.push_back(texture);
    return *texture;
  }

  void WriteImageFile(const Bytes& bytes) {
    std::ofstream out(imagePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Binds the texture through the renderer and draws it over the whole
  // window, texture coordinate (0, 0) at the bottom left.
  void DrawFullScreen(TextureGL& texture) {
    texture.SetMagFilter(Texture::MagNearest);
    texture.SetEnvironmentMode(Texture::Replace);
    texture.Render(0.0, *renderer);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    // Coordinates for the unit the texture is bound on.
    const GLenum unit = GL_TEXTURE0 + static_cast<GLenum>(texture.GetTextureUnit());
    glBegin(GL_QUADS);
    glMultiTexCoord2f(unit, 0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glMultiTexCoord2f(unit, 1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glMultiTexCoord2f(unit, 1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glMultiTexCoord2f(unit, 0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    texture.ResetRendererState(*renderer);
  }

  // The quadrant image drawn with its top row at the top of the window
  // (upright) or at the bottom (as decoded without the vertical flip).
  void ExpectQuadrants(bool upright, const std::string& what) {
    const int low = Height() / 4, high = Height() * 3 / 4;
    const int top = upright ? high : low, bottom = upright ? low : high;
    const struct {
      int x, y;
      Texel texel;
    } expected[] = {{low, top, kRed}, {high, top, kGreen}, {low, bottom, kBlue}, {high, bottom, kWhite}};
    for (const auto& e : expected) {
      EXPECT_TRUE(PixelAt(e.x, e.y).Near(Shown(e.texel), 12)) << what << ": pixel (" << e.x << ", " << e.y << ") is "
                                                              << PixelAt(e.x, e.y) << ", expected " << Shown(e.texel);
    }
  }

  std::vector<TextureGL*> textures;
  std::string imagePath;
};

TEST_F(TextureGLTest, NewTextureHasTheDefaultSettingsAndSavesThemWithAnEmptyImage) {
  TextureGL& texture = NewTexture();
  EXPECT_EQ(texture.GetImage(), "");
  EXPECT_FALSE(texture.IsLoaded());
  EXPECT_EQ(texture.GetTextureID(), 0u);
  EXPECT_EQ(texture.GetImageData(), nullptr);
  EXPECT_EQ(texture.GetImageDataSize(), 0u);
  EXPECT_EQ(texture.GetTextureUnit(), 0);
  EXPECT_FALSE(texture.GetInvertY());

  // Fields 1 to 11, an empty name, unit 0, no bytes, no flip: the record's tail.
  Bytes tail;
  for (int32_t value : {1, 2, 4, 1, 1, 3, 3, 3, 0, 0, 0}) {
    AppendInt(tail, value);
  }
  AppendInt(tail, 0);  // name length
  AppendInt(tail, 0);  // unit
  AppendInt(tail, 0);  // byte count
  tail.push_back(0);   // invert Y
  const Bytes record = Record(texture);
  ASSERT_GE(record.size(), tail.size());
  EXPECT_EQ(Bytes(record.end() - static_cast<long>(tail.size()), record.end()), tail);

  TextureGL& loaded = NewTexture();
  Load(loaded, record);
  EXPECT_FALSE(loaded.IsLoaded());
  EXPECT_EQ(loaded.GetImage(), "");
  EXPECT_EQ(loaded.GetImageData(), nullptr);
  EXPECT_EQ(Record(loaded), record);
}

TEST_F(TextureGLTest, DecodedImageShowsItsTexelsWithAndWithoutTheVerticalFlip) {
  TextureGL& texture = NewTexture();
  texture.SetImage("quadrants.tga", Block(Quadrants()), static_cast<unsigned>(Quadrants().size()));
  ASSERT_TRUE(texture.IsLoaded());
  EXPECT_EQ(Held(texture), Quadrants());
  DrawFullScreen(texture);
  ExpectQuadrants(false, "decoded as stored");

  TextureGL& flipped = NewTexture();
  WriteImageFile(Quadrants());
  flipped.SetImage(imagePath);
  ASSERT_TRUE(flipped.IsLoaded());
  flipped.SetInvertY(true);
  ASSERT_TRUE(flipped.IsLoaded());
  DrawFullScreen(flipped);
  ExpectQuadrants(true, "flipped on request");
}

TEST_F(TextureGLTest, RenderBindsALoadedTextureWithItsSettingsAndResetUnbindsIt) {
  TextureGL& texture = NewTexture();
  texture.Render(0.0, *renderer);
  renderer->Flip();
  EXPECT_EQ(renderer->GetDiagnostics().bindCount, 0) << "an unloaded texture binds nothing";

  texture.SetImage("quadrants.tga", Block(Quadrants()), static_cast<unsigned>(Quadrants().size()));
  EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), 0) << "decoding leaves no texture bound";
  texture.SetTextureUnit(1);
  texture.SetWrapU(Texture::ClampToEdge);
  texture.SetMinFilter(Texture::MinLinear);
  texture.Render(0.0, *renderer);
  renderer->Flip();
  EXPECT_EQ(renderer->GetDiagnostics().bindCount, 1);
  EXPECT_EQ(GetInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE1);
  EXPECT_EQ(static_cast<GLuint>(GetInteger(GL_TEXTURE_BINDING_2D)), texture.GetTextureID());
  GLint wrap = 0, filter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
  EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
  EXPECT_EQ(filter, GL_LINEAR);
  texture.ResetRendererState(*renderer);
  EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_2D), 0);

  // A 3D type moves unbinding to the 3D target and leaves the 2D binding.
  GLuint volume = 0;
  glGenTextures(1, &volume);
  glBindTexture(GL_TEXTURE_3D, volume);
  glBindTexture(GL_TEXTURE_2D, texture.GetTextureID());
  texture.SetHasChanged(false);
  texture.SetTextureType(Texture::Texture3D);
  EXPECT_TRUE(texture.GetHasChanged());
  texture.ResetRendererState(*renderer);
  EXPECT_EQ(GetInteger(GL_TEXTURE_BINDING_3D), 0);
  EXPECT_EQ(static_cast<GLuint>(GetInteger(GL_TEXTURE_BINDING_2D)), texture.GetTextureID());
  glDeleteTextures(1, &volume);
}

TEST_F(TextureGLTest, BadImagesLeaveTheDocumentedDefaultAndKeepNothingTheyShouldNot) {
  const Bytes image = Quadrants();
  const Bytes junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  TextureGL& texture = NewTexture();
  texture.SetImage("first.tga", Block(image), static_cast<unsigned>(image.size()));
  ASSERT_TRUE(texture.IsLoaded());
  const unsigned id = texture.GetTextureID();

  // Calls that take nothing leave the loaded image as it was.
  const struct {
    const char* what;
    std::function<void()> call;
  } ignored[] = {
      {"null bytes", [&] { texture.SetImage("second.tga", nullptr, 10); }},
      {"zero count", [&] { texture.SetImage("second.tga", texture.GetImageData(), 0); }},
      {"missing file", [&] { texture.SetImage("/nonexistent/morvex/image.tga"); }},
      {"empty file", [&] { texture.SetImage(imagePath); }},
  };
  for (const auto& c : ignored) {
    c.call();
    EXPECT_EQ(texture.GetImage(), "first.tga") << c.what;
    EXPECT_EQ(texture.GetTextureID(), id) << c.what;
    EXPECT_TRUE(glIsTexture(id)) << c.what;
    EXPECT_EQ(Held(texture), image) << c.what;
  }

  // Undecodable bytes: no GL texture, but named, registered and kept, so they are saved again.
  texture.SetImage("junk.tga", Block(junk), static_cast<unsigned>(junk.size()));
  EXPECT_FALSE(texture.IsLoaded());
  EXPECT_FALSE(glIsTexture(id)) << "the previous GL texture is deleted";
  EXPECT_EQ(texture.GetImage(), "junk.tga");
  EXPECT_EQ(Held(texture), junk);
  EXPECT_EQ(TextureManager::GetInstance().TextureWithName("junk.tga"), &texture);
  const Bytes record = Record(texture);
  EXPECT_EQ(Bytes(record.end() - static_cast<long>(junk.size()) - 1, record.end() - 1), junk);

  // A good image after a failed one replaces the undecoded bytes (which the
  // sanitizer build would report if they leaked).
  texture.SetImage("again.tga", Block(image), static_cast<unsigned>(image.size()));
  EXPECT_TRUE(texture.IsLoaded());
  EXPECT_EQ(Held(texture), image);
}

TEST_F(TextureGLTest, DecodingTheTexturesOwnBytesAgainKeepsThem) {
  const Bytes image = Quadrants();
  TextureGL& texture = NewTexture();
  texture.SetImage("own.tga", Block(image), static_cast<unsigned>(image.size()));
  unsigned char* own = texture.GetImageData();
  texture.SetImage(texture.GetImage(), own, texture.GetImageDataSize());
  EXPECT_TRUE(texture.IsLoaded());
  EXPECT_EQ(texture.GetImage(), "own.tga");
  EXPECT_EQ(texture.GetImageData(), own);
  EXPECT_EQ(Held(texture), image);
  EXPECT_EQ(TextureManager::GetInstance().TextureWithName("own.tga"), &texture);
  DrawFullScreen(texture);
  ExpectQuadrants(false, "decoded again from its own bytes");
}

TEST_F(TextureGLTest, TexturesEnterAndLeaveTheRegistryByImageName) {
  TextureManager& registry = TextureManager::GetInstance();
  const Bytes image = Quadrants();
  TextureGL& texture = NewTexture();
  texture.SetImage("a.tga", Block(image), static_cast<unsigned>(image.size()));
  EXPECT_EQ(registry.TextureWithName("a.tga"), &texture);
  texture.SetImage("b.tga", Block(image), static_cast<unsigned>(image.size()));
  EXPECT_EQ(registry.TextureWithName("a.tga"), nullptr);
  EXPECT_EQ(registry.TextureWithName("b.tga"), &texture);

  // A later texture under the same name owns the entry; the first one
  // changing its image or going away must not take it.
  TextureGL& other = NewTexture();
  other.SetImage("b.tga", Block(image), static_cast<unsigned>(image.size()));
  texture.SetImage("c.tga", Block(image), static_cast<unsigned>(image.size()));
  EXPECT_EQ(registry.TextureWithName("b.tga"), &other);

  // Released through the core (Destroy) and deleted directly: both leave.
  auto* released = dynamic_cast<TextureGL*>(renderer->CreateTexture());
  released->AddRef();
  released->SetImage("released.tga", Block(image), static_cast<unsigned>(image.size()));
  released->Release();
  EXPECT_EQ(registry.TextureWithName("released.tga"), nullptr);
  auto* deleted = dynamic_cast<TextureGL*>(renderer->CreateTexture());
  deleted->SetImage("deleted.tga", Block(image), static_cast<unsigned>(image.size()));
  const unsigned id = deleted->GetTextureID();
  delete deleted;
  EXPECT_EQ(registry.TextureWithName("deleted.tga"), nullptr);
  EXPECT_FALSE(glIsTexture(id));
}

TEST_F(TextureGLTest, AssignmentAndCloneGiveEachTextureItsOwnBytesAndGLTexture) {
  const Bytes image = Quadrants();
  TextureGL& source = NewTexture();
  source.SetImage("shared.tga", Block(image), static_cast<unsigned>(image.size()));
  source.SetWrapV(Texture::MirroredRepeat);
  source.SetTextureUnit(2);

  TextureGL& assigned = NewTexture();
  assigned = source;
  auto* cloned = dynamic_cast<TextureGL*>(source.Clone());
  ASSERT_NE(cloned, nullptr);
  cloned->AddRef();
  textures.push_back(cloned);

  for (TextureGL* copy : {&assigned, cloned}) {
    EXPECT_EQ(copy->GetImage(), "shared.tga");
    EXPECT_EQ(copy->GetWrapV(), Texture::MirroredRepeat);
    EXPECT_EQ(copy->GetTextureUnit(), 2);
    EXPECT_TRUE(copy->IsLoaded());
    EXPECT_NE(copy->GetTextureID(), source.GetTextureID());
    EXPECT_NE(copy->GetImageData(), source.GetImageData());
    EXPECT_EQ(Held(*copy), image);
  }

  // The copies going away leave the source's texture and bytes intact.
  const unsigned id = source.GetTextureID();
  textures.pop_back();
  cloned->Release();
  DrawFullScreen(source);
  EXPECT_TRUE(glIsTexture(id));
  EXPECT_EQ(Held(source), image);
  ExpectQuadrants(false, "source after its clone went");
}

TEST_F(TextureGLTest, SavedRecordCarriesTheImageSoLoadingNeedsNoFile) {
  const Bytes image = Quadrants();
  WriteImageFile(image);
  TextureGL& texture = NewTexture();
  texture.SetImage(imagePath);
  ASSERT_TRUE(texture.IsLoaded());
  texture.SetEnvironmentMode(Texture::Decal);
  texture.SetCombineRGB(Texture::CombineAdd);
  texture.SetWrapW(Texture::ClampToBorder);
  texture.SetSource1(Texture::SourcePrevious);
  texture.SetTextureUnit(3);
  const Bytes record = Record(texture);
  // The file's bytes unchanged, then the flag.
  ASSERT_GT(record.size(), image.size() + 1);
  EXPECT_EQ(Bytes(record.end() - static_cast<long>(image.size()) - 1, record.end() - 1), image);
  std::remove(imagePath.c_str());

  TextureGL& loaded = NewTexture();
  Load(loaded, record);
  EXPECT_TRUE(loaded.IsLoaded());
  EXPECT_EQ(loaded.GetImage(), imagePath);
  EXPECT_EQ(Held(loaded), image);
  EXPECT_EQ(loaded.GetEnvironmentMode(), Texture::Decal);
  EXPECT_EQ(loaded.GetCombineRGB(), Texture::CombineAdd);
  EXPECT_EQ(loaded.GetWrapW(), Texture::ClampToBorder);
  EXPECT_EQ(loaded.GetSource1(), Texture::SourcePrevious);
  EXPECT_EQ(loaded.GetTextureUnit(), 3);
  EXPECT_EQ(Record(loaded), record) << "saved again byte for byte";
  DrawFullScreen(loaded);
  ExpectQuadrants(false, "loaded from the record");

  // Without the file a new flag changes only the flag; the next load flips.
  const unsigned id = loaded.GetTextureID();
  loaded.SetInvertY(true);
  EXPECT_EQ(loaded.GetTextureID(), id);
  EXPECT_EQ(Held(loaded), image);
  TextureGL& reloaded = NewTexture();
  Load(reloaded, Record(loaded));
  EXPECT_TRUE(reloaded.GetInvertY());
  DrawFullScreen(reloaded);
  ExpectQuadrants(true, "loaded with the flag");
}

TEST_F(TextureGLTest, DamagedRecordIsRefusedWithAClearError) {
  const Bytes image = Quadrants();
  TextureGL& texture = NewTexture();
  texture.SetImage("damaged.tga", Block(image), static_cast<unsigned>(image.size()));
  Bytes record = Record(texture);
  // The byte count sits before the image bytes and the flag; claim far more.
  const size_t countAt = record.size() - image.size() - 1 - 4;
  record[countAt + 3] = 0x7F;
  TextureGL& loaded = NewTexture();
  try {
    Load(loaded, record);
    FAIL() << "a count past the end of the record was accepted";
  } catch (const morvex::Exception& error) {
    EXPECT_NE(std::string(error.GetMessage()).find("Texture record"), std::string::npos) << error.GetMessage();
  }
  EXPECT_FALSE(loaded.IsLoaded());
  EXPECT_EQ(loaded.GetImageData(), nullptr);

  // A setting outside its enumeration: the first field after the branch
  // record is the texture type, 11 fields and more before the bytes.
  Bytes badType = Record(texture);
  const size_t typeAt = badType.size() - image.size() - 1 - 4 - 4 - 4 - 11 * 4 - texture.GetImage().size();
  ASSERT_EQ(badType[typeAt], 1) << "texture type 2D";
  badType[typeAt] = 9;
  try {
    Load(loaded, badType);
    FAIL() << "texture type 9 was accepted";
  } catch (const morvex::Exception& error) {
    EXPECT_EQ(error.GetMessage(), "Texture record: texture type 9 is not one of its values 0 to 2");
  }
  EXPECT_EQ(loaded.GetTextureType(), Texture::Texture2D);
  EXPECT_EQ(loaded.GetImageData(), nullptr);

  // A record cut short inside the image bytes fails in the archive.
  Bytes cut = Record(texture);
  cut.resize(cut.size() - 10);
  EXPECT_THROW(Load(loaded, cut), morvex::Exception);
  EXPECT_EQ(loaded.GetImageData(), nullptr);
}

}  // namespace
}  // namespace morvexgltest
