#include "FreeTypeFontGL.h"

#include <morvex/Archive.h>

#include <GL/glew.h>
#include <FTGL/ftgl.h>

#include <typeinfo>

namespace morvex {

namespace {

FTFont* MakeFTFont(Font::Type type, const char* face) {
  switch (type) {
    case Font::BitmapFont:
      return new FTBitmapFont(face);
    case Font::ExtrudeFont:
      return new FTExtrudeFont(face);
    case Font::OutlineFont:
      return new FTOutlineFont(face);
    case Font::PixmapFont:
      return new FTPixmapFont(face);
    case Font::PolygonFont:
      return new FTPolygonFont(face);
    case Font::TextureFont:
      return new FTTextureFont(face);
    case Font::BufferFont:
      return new FTBufferFont(face);
    default:
      return nullptr;
  }
}

FTGL::TextAlignment ToFTGL(Font::Alignment alignment) {
  switch (alignment) {
    case Font::Centre:
      return FTGL::ALIGN_CENTER;
    case Font::Right:
      return FTGL::ALIGN_RIGHT;
    case Font::Justify:
      return FTGL::ALIGN_JUSTIFY;
    default:
      return FTGL::ALIGN_LEFT;
  }
}

}  // namespace

FreeTypeFontGL::FreeTypeFontGL() = default;

FreeTypeFontGL::FreeTypeFontGL(Type type, int size, const std::string& face) : Font(type, size, face) { Create(); }

FreeTypeFontGL::FreeTypeFontGL(const FreeTypeFontGL& other) : Font(other) {
  // Sharing other's FTGL objects would delete them twice.
  if (other.ftFont_) {
    Create();
  }
}

FreeTypeFontGL::~FreeTypeFontGL() { DeleteFaces(); }

void FreeTypeFontGL::DeleteFaces() {
  delete ftFont_;
  ftFont_ = nullptr;
  delete layout_;
  layout_ = nullptr;
}

void FreeTypeFontGL::Destroy() {
  DeleteFaces();
  Font::Destroy();
}

void FreeTypeFontGL::SetType(Type type) {
  Font::SetType(type);
  Create();
}

void FreeTypeFontGL::SetFace(const std::string& face) {
  Font::SetFace(face);
  Create();
}

void FreeTypeFontGL::SetAlignment(Alignment alignment) {
  Font::SetAlignment(alignment);
  if (layout_) {
    layout_->SetAlignment(ToFTGL(alignment));
  }
}

void FreeTypeFontGL::SetSize(int size) {
  Font::SetSize(size);
  if (ftFont_ && size > 0) {
    ftFont_->FaceSize(static_cast<unsigned>(size), 72);
  }
}

void FreeTypeFontGL::SetColor(const Vector4& colour) { Font::SetColor(colour); }

void FreeTypeFontGL::GetDimensions(const std::string& text, float& x1, float& y1, float& z1, float& x2, float& y2,
                                   float& z2) {
  if (!ftFont_) {
    x1 = y1 = z1 = x2 = y2 = z2 = 0.0f;
    return;
  }
  const FTBBox box = ftFont_->BBox(text.c_str(), -1, FTPoint(0.0, 0.0, 0.0), FTPoint(0.0, 0.0, 0.0));
  x1 = static_cast<float>(box.Lower().X());
  y1 = static_cast<float>(box.Lower().Y());
  z1 = static_cast<float>(box.Lower().Z());
  x2 = static_cast<float>(box.Upper().X());
  y2 = static_cast<float>(box.Upper().Y());
  z2 = static_cast<float>(box.Upper().Z());
}

void FreeTypeFontGL::Print(const std::string& text, float x, float y, float z) {
  if (!ftFont_) {
    return;
  }
  const Type type = GetType();
  if (type == BitmapFont || type == PixmapFont) {
    // These draw at GL's current raster position, moved by the pen position
    // in window pixels; the raster position is set at the point itself so
    // that the text does not land wherever earlier drawing left it.
    glRasterPos3f(x, y, z);
    ftFont_->Render(text.c_str(), -1, FTPoint(0.0, 0.0, 0.0), FTPoint(0.0, 0.0, 0.0), FTGL::RENDER_ALL);
  } else if (layout_) {
    // FTGL's simple layout starts its first line at the origin whatever pen
    // position it is given, so the position is applied as a translation.
    glPushAttrib(GL_TRANSFORM_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, z);
    layout_->Render(text.c_str(), -1, FTPoint(0.0, 0.0, 0.0), FTGL::RENDER_ALL);
    glPopMatrix();
    glPopAttrib();
  }
}

void FreeTypeFontGL::Serialize(Archive& archive) {
  Font::Serialize(archive);
  if (archive.IsLoading()) {
    Create();
  }
}

void FreeTypeFontGL::ResetRendererState() {}

int FreeTypeFontGL::GetTechnique() const {
  if (!ftFont_) {
    return -1;
  }
  const std::type_info& made = typeid(*ftFont_);
  const std::type_info* const techniques[] = {&typeid(FTBitmapFont), &typeid(FTExtrudeFont), &typeid(FTOutlineFont),
                                              &typeid(FTPixmapFont), &typeid(FTPolygonFont), &typeid(FTTextureFont),
                                              &typeid(FTBufferFont)};
  for (int type = 0; type < 7; ++type) {
    if (made == *techniques[type]) {
      return type;
    }
  }
  return -1;
}

unsigned FreeTypeFontGL::GetFaceSize() const { return ftFont_ ? ftFont_->FaceSize() : 0u; }

int FreeTypeFontGL::GetLayoutAlignment() const { return layout_ ? static_cast<int>(layout_->GetAlignment()) : -1; }

void FreeTypeFontGL::Create() {
  DeleteFaces();
  FTFont* font = MakeFTFont(GetType(), GetFace().c_str());
  if (!font) {
    return;
  }
  if (font->Error() != 0) {
    delete font;
    return;
  }
  ftFont_ = font;
  layout_ = new FTSimpleLayout;
  layout_->SetFont(ftFont_);
  SetSize(GetSize());
  SetColor(GetColor());
  SetAlignment(GetAlignment());
}

}  // namespace morvex
