#include <morvex/Font.h>

#include <morvex/Archive.h>

namespace morvex {

Font::Font() = default;
Font::Font(Type type, int size, const std::string& face) : type_(type), face_(face), size_(size) {}
Font::Font(const Font&) = default;
Font::~Font() = default;

void Font::SetType(Type type) { type_ = type; }
Font::Type Font::GetType() const { return type_; }
void Font::SetFace(const std::string& face) { face_ = face; }
const std::string& Font::GetFace() const { return face_; }
void Font::SetAlignment(Alignment alignment) { alignment_ = alignment; }
Font::Alignment Font::GetAlignment() const { return alignment_; }
void Font::SetAnchor(const Vector3& anchor) { anchor_ = anchor; }
const Vector3& Font::GetAnchor() const { return anchor_; }
void Font::SetSize(int size) { size_ = size; }
int Font::GetSize() const { return size_; }
void Font::SetColor(const Vector4& colour) { colour_ = colour; }
const Vector4& Font::GetColor() const { return colour_; }

void Font::Serialize(Archive& archive) {
  if (!archive.IsLoading()) {
    archive.WriteInt32(type_);
    archive.WriteString(face_);
    archive.WriteInt32(alignment_);
    archive.WriteVector3(anchor_);
    archive.WriteInt32(size_);
    for (int i = 0; i < 4; ++i) archive.WriteFloat(colour_[i]);
    return;
  }
  int32_t type = 0, alignment = 0, size = 0;
  std::string face = face_;
  Vector3 anchor;
  Vector4 colour;
  archive.ReadInt32(type);
  archive.ReadString(face);
  archive.ReadInt32(alignment);
  archive.ReadVector3(anchor);
  archive.ReadInt32(size);
  for (int i = 0; i < 4; ++i) archive.ReadFloat(colour[i]);
  type_ = static_cast<Type>(type);
  face_ = face;
  alignment_ = static_cast<Alignment>(alignment);
  anchor_ = anchor;
  size_ = size;
  colour_ = colour;
}

void Font::ResetRendererState() {}

}  // namespace morvex
