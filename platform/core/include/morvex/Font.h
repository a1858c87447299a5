// A text font: the settings the core keeps and saves; a renderer's font does the drawing.
#pragma once

#include <morvex/RCObject.h>
#include <morvex/Types.h>

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace morvex {

class Archive;

class Font : public RCObject {
 public:
  // Fixed underlying types: a font keeps values outside these lists as given (a renderer makes no
  // face for an unknown type and aligns an unknown alignment left).
  enum Type : int32_t { BitmapFont = 0, ExtrudeFont, OutlineFont, PixmapFont, PolygonFont, TextureFont, BufferFont };
  enum Alignment : int32_t { Left = 0, Centre = 1, Right = 2, Justify = 3 };

  // Bitmap type, size 12, no face, left aligned, white.
  Font();
  Font(Type, int size, const std::string& face);
  Font(const Font&);
  ~Font() override;

  virtual void SetType(Type);
  virtual Type GetType() const;
  virtual void SetFace(const std::string&);
  virtual const std::string& GetFace() const;
  virtual void SetAlignment(Alignment);
  virtual Alignment GetAlignment() const;
  virtual void SetAnchor(const Vector3&);
  virtual const Vector3& GetAnchor() const;
  virtual void SetSize(int);
  virtual int GetSize() const;
  virtual void SetColor(const Vector4&);
  virtual void GetDimensions(const std::string& text, float& x1, float& y1, float& z1, float& x2, float& y2,
                             float& z2) = 0;
  virtual void Print(const std::string& text, float x, float y, float z) = 0;
  // Type, face, alignment, anchor, size, colour.
  virtual void Serialize(Archive&);
  virtual void ResetRendererState();

  const Vector4& GetColor() const;

 private:
  Type type_ = BitmapFont;
  std::string face_;
  Alignment alignment_ = Left;
  Vector3 anchor_;
  int size_ = 12;
  Vector4 colour_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace morvex
