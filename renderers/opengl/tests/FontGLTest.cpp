// Fonts on FTGL with a real face file: the technique each type makes, the
// settings carried over rebuilds, text drawn where its dimensions say, saved
// fonts rebuilt on load, and fonts without a face.
#include "FreeTypeFontGL.h"
#include "RendererTestKit.h"

#include <morvex/Archive.h>
#include <morvex/IODevice.h>
#include <morvex/RCObject.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvexgltest {
namespace {

using morvex::Font;
using morvex::FreeTypeFontGL;

const char* const kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Holds one reference, so the font goes through Destroy as the core's fonts do.
struct FontRef {
  explicit FontRef(Font* made) : font(dynamic_cast<FreeTypeFontGL*>(made)) { EXPECT_NE(font.get(), nullptr); }
  FreeTypeFontGL* operator->() const { return font.get(); }
  FreeTypeFontGL& operator*() const { return *font; }
  morvex::RCPtr<FreeTypeFontGL> font;
};

struct Lit {
  int count = 0;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
};

class FontGLTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    FILE* face = std::fopen(kFace, "rb");
    ASSERT_NE(face, nullptr) << kFace << " is missing: scripts/install-deps.sh installs fonts-dejavu-core";
    std::fclose(face);
  }

  // One window pixel per unit, origin at the bottom left, white on black.
  void PixelSpace() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, Width(), 0, Height(), -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    // A raster position left by earlier drawing must not move the text.
    glRasterPos2f(40.0f, 40.0f);
  }

  Lit LitPixels() {
    Lit lit;
    const std::vector<Rgba> frame = Frame();
    for (int y = 0; y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        const Rgba& p = frame[static_cast<size_t>(y * Width() + x)];
        if (p.r > 40 || p.g > 40 || p.b > 40) {
          ++lit.count;
          lit.minX = std::min(lit.minX, x);
          lit.maxX = std::max(lit.maxX, x);
          lit.minY = std::min(lit.minY, y);
          lit.maxY = std::max(lit.maxY, y);
        }
      }
    }
    return lit;
  }
};

TEST_F(FontGLTest, EachTypeMakesItsTechniqueWithTheStoredSettings) {
  for (int type = Font::BitmapFont; type <= Font::BufferFont; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    FontRef font(renderer->CreateFont(static_cast<Font::Type>(type), 24, kFace));
    EXPECT_EQ(font->GetTechnique(), type);
    ASSERT_NE(font->GetLayout(), nullptr);
    EXPECT_EQ(font->GetFaceSize(), 24u);
    EXPECT_EQ(font->GetLayoutAlignment(), Font::Left);
  }

  FontRef unknown(renderer->CreateFont(static_cast<Font::Type>(7), 24, kFace));
  EXPECT_EQ(unknown->GetFTFont(), nullptr);
  EXPECT_EQ(unknown->GetLayout(), nullptr);
  EXPECT_EQ(unknown->GetTechnique(), -1);
}

TEST_F(FontGLTest, ChangingTypeRebuildsAndKeepsSizeColourAndAlignment) {
  FontRef font(renderer->CreateFont(Font::BitmapFont, 18, kFace));
  font->SetAlignment(Font::Right);
  font->SetColor(morvex::Vector4(0.5f, 0.25f, 1.0f, 1.0f));
  const void* before = font->GetFTFont();
  font->SetSize(30);
  font->SetColor(morvex::Vector4(0.5f, 0.25f, 1.0f, 0.5f));
  EXPECT_EQ(font->GetFTFont(), before) << "size and colour keep the FTGL objects";
  EXPECT_EQ(font->GetFaceSize(), 30u);

  font->SetType(Font::TextureFont);
  EXPECT_EQ(font->GetTechnique(), Font::TextureFont);
  EXPECT_EQ(font->GetFaceSize(), 30u);
  EXPECT_EQ(font->GetLayoutAlignment(), Font::Right);
  EXPECT_EQ(font->GetColor(), morvex::Vector4(0.5f, 0.25f, 1.0f, 0.5f));

  // FTGL numbers its alignments as the core does; anything else is left.
  const struct {
    Font::Alignment alignment;
    int expected;
  } alignments[] = {{Font::Left, 0},
                    {Font::Centre, 1},
                    {Font::Right, 2},
                    {Font::Justify, 3},
                    {static_cast<Font::Alignment>(7), 0},
                    {static_cast<Font::Alignment>(-2), 0}};
  for (const auto& a : alignments) {
    font->SetAlignment(a.alignment);
    EXPECT_EQ(font->GetLayoutAlignment(), a.expected) << a.alignment;
    EXPECT_EQ(font->GetAlignment(), a.alignment) << "the base stores the value as given";
  }
}

TEST_F(FontGLTest, PrintedTextLightsPixelsInsideItsDimensionsOnly) {
  const Font::Type types[] = {Font::BitmapFont,  Font::PixmapFont, Font::PolygonFont, Font::OutlineFont,
                              Font::TextureFont, Font::BufferFont, Font::ExtrudeFont};
  const float x = 6.0f, y = 20.0f;
  for (Font::Type type : types) {
    SCOPED_TRACE("type " + std::to_string(type));
    FontRef font(renderer->CreateFont(type, 20, kFace));
    float x1, y1, z1, x2, y2, z2;
    font->GetDimensions("Hig", x1, y1, z1, x2, y2, z2);
    EXPECT_LT(x1, x2);
    EXPECT_LT(y1, 0.0f) << "the descender of g reaches below the base line";
    EXPECT_GT(y2, 10.0f);
    PixelSpace();
    font->Print("Hig", x, y, 0.0f);
    const Lit lit = LitPixels();
    EXPECT_GT(lit.count, 20);
    // One pixel of slack for rasterisation at the box's edges.
    EXPECT_GE(lit.minX, static_cast<int>(x + x1) - 1);
    EXPECT_LE(lit.maxX, static_cast<int>(x + x2) + 1);
    EXPECT_GE(lit.minY, static_cast<int>(y + y1) - 1);
    EXPECT_LE(lit.maxY, static_cast<int>(y + y2) + 1);
    font->ResetRendererState();
  }
}

TEST_F(FontGLTest, AlignmentMovesTextOnlyForTypesDrawnThroughTheLayout) {
  const struct {
    Font::Type type;
    bool aligned;
  } cases[] = {
      {Font::BitmapFont, false}, {Font::PixmapFont, false}, {Font::PolygonFont, true}, {Font::TextureFont, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    // The layout's lines are 100 units long: a centred letter moves far right.
    FontRef font(renderer->CreateFont(c.type, 16, kFace));
    PixelSpace();
    font->Print("a", 2.0f, 20.0f, 0.0f);
    const int left = LitPixels().minX;
    font->SetAlignment(Font::Centre);
    PixelSpace();
    font->Print("a", 2.0f, 20.0f, 0.0f);
    const int right = LitPixels().minX;
    if (c.aligned) {
      EXPECT_GT(right, left + 30);
    } else {
      EXPECT_EQ(right, left);
    }
  }
}

TEST_F(FontGLTest, LoadingRebuildsTheFTGLObjectsAndSavingLeavesThem) {
  FontRef saved(renderer->CreateFont(Font::PolygonFont, 22, kFace));
  saved->SetAlignment(Font::Centre);
  const void* before = saved->GetFTFont();
  morvex::Buffer buffer;
  buffer.Open(morvex::IODevice::WriteOnly);
  {
    morvex::Archive archive(buffer);
    saved->Serialize(archive);
  }
  EXPECT_EQ(saved->GetFTFont(), before);

  FontRef loaded(renderer->CreateFont());
  EXPECT_EQ(loaded->GetFTFont(), nullptr) << "nothing is made before a setting needs it";
  morvex::Buffer input(buffer.GetData(), buffer.Size());
  input.Open(morvex::IODevice::ReadOnly);
  morvex::Archive archive(input);
  loaded->Serialize(archive);
  EXPECT_EQ(loaded->GetTechnique(), Font::PolygonFont);
  EXPECT_EQ(loaded->GetFaceSize(), 22u);
  EXPECT_EQ(loaded->GetLayoutAlignment(), Font::Centre);
}

TEST_F(FontGLTest, CopyGetsFTGLObjectsOfItsOwn) {
  FontRef original(renderer->CreateFont(Font::PixmapFont, 14, kFace));
  FontRef copy(new FreeTypeFontGL(*original));
  EXPECT_EQ(copy->GetTechnique(), Font::PixmapFont);
  EXPECT_NE(copy->GetFTFont(), original->GetFTFont());
  EXPECT_NE(copy->GetLayout(), original->GetLayout());
  EXPECT_EQ(copy->GetFaceSize(), 14u);
  // The original still draws after its copy is gone.
  copy.font = nullptr;
  PixelSpace();
  original->Print("x", 10.0f, 10.0f, 0.0f);
  EXPECT_GT(LitPixels().count, 0);
}

TEST_F(FontGLTest, FontDeletedWithoutDestroyReleasesItsFTGLObjects) {
  // Nothing to read back here: the sanitizer build reports the face and the
  // layout if deleting the font directly leaves them behind.
  for (int type = Font::BitmapFont; type <= Font::BufferFont; ++type) {
    Font* font = renderer->CreateFont(static_cast<Font::Type>(type), 16, kFace);
    ASSERT_NE(dynamic_cast<FreeTypeFontGL*>(font)->GetFTFont(), nullptr);
    delete font;
  }
}

TEST_F(FontGLTest, FontWithoutAFaceDrawsNothingAndMeasuresNothing) {
  const std::function<Font*()> makers[] = {
      [&] { return renderer->CreateFont(Font::PolygonFont, 20, "/nonexistent/morvex/face.ttf"); },
      [&] { return renderer->CreateFont(static_cast<Font::Type>(-1), 20, kFace); },
      [&] { return renderer->CreateFont(); },
  };
  for (size_t i = 0; i < std::size(makers); ++i) {
    SCOPED_TRACE("font " + std::to_string(i));
    FontRef font(makers[i]());
    EXPECT_EQ(font->GetFTFont(), nullptr);
    EXPECT_EQ(font->GetLayout(), nullptr);
    font->SetSize(30);
    font->SetAlignment(Font::Centre);
    EXPECT_EQ(font->GetSize(), 30);
    float box[6] = {1, 1, 1, 1, 1, 1};
    font->GetDimensions("text", box[0], box[1], box[2], box[3], box[4], box[5]);
    EXPECT_EQ(std::count(std::begin(box), std::end(box), 0.0f), 6);
    PixelSpace();
    font->Print("text", 5.0f, 5.0f, 0.0f);
    EXPECT_EQ(LitPixels().count, 0);
  }

  // A face set later builds what was missing.
  FontRef late(renderer->CreateFont());
  late->SetFace(kFace);
  EXPECT_EQ(late->GetTechnique(), Font::BitmapFont);
  EXPECT_EQ(late->GetFaceSize(), 12u);
}

TEST_F(FontGLTest, EmptyTextHasAnEmptyBox) {
  FontRef font(renderer->CreateFont(Font::PolygonFont, 20, kFace));
  float box[6] = {1, 1, 1, 1, 1, 1};
  font->GetDimensions("", box[0], box[1], box[2], box[3], box[4], box[5]);
  EXPECT_EQ(std::count(std::begin(box), std::end(box), 0.0f), 6);
}

}  // namespace
}  // namespace morvexgltest
