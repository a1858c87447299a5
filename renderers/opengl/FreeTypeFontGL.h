// The renderer's font: turns the core font's settings (type, face file, size,
// alignment) into an FTGL font of the type's technique and a simple layout
// over it, and draws text with them in the current GL colour.
#pragma once

#include "MorvexGLExport.h"

#include <morvex/Font.h>

#include <string>

class FTFont;
class FTSimpleLayout;

namespace morvex {

class MORVEXGL_EXPORT FreeTypeFontGL : public Font {
 public:
  // Default settings and no FTGL objects until the type or face is set or the font is loaded.
  FreeTypeFontGL();
  // Builds the FTGL objects at once; a face that cannot be loaded leaves none.
  FreeTypeFontGL(Type type, int size, const std::string& face);
  // The settings of other, with FTGL objects of its own.
  FreeTypeFontGL(const FreeTypeFontGL& other);
  FreeTypeFontGL& operator=(const FreeTypeFontGL&) = delete;
  // Releases the FTGL objects also when the font is deleted without Destroy.
  ~FreeTypeFontGL() override;

  void Destroy() override;
  void SetType(Type type) override;
  void SetFace(const std::string& face) override;
  void SetAlignment(Alignment alignment) override;
  void SetSize(int size) override;
  void SetColor(const Vector4& colour) override;
  // The box of the text drawn at the origin; all zeros without a face.
  void GetDimensions(const std::string& text, float& x1, float& y1, float& z1, float& x2, float& y2,
                     float& z2) override;
  // Draws the text starting at the point (x, y, z) of the current coordinates,
  // in the current GL colour. Bitmap and pixmap fonts draw directly, the
  // others through the layout (so only they are aligned). Nothing is drawn
  // without a face.
  void Print(const std::string& text, float x, float y, float z) override;
  void Serialize(Archive& archive) override;
  void ResetRendererState() override;

  // What FTGL holds now, for callers that cannot see FTGL's headers: the FTGL
  // objects (null when there are none), the type whose technique the FTGL
  // font is (-1 without one), its face size (0 without one) and the layout's
  // alignment (-1 without a layout).
  FTFont* GetFTFont() const { return ftFont_; }
  FTSimpleLayout* GetLayout() const { return layout_; }
  int GetTechnique() const;
  unsigned GetFaceSize() const;
  int GetLayoutAlignment() const;

 private:
  // Rebuilds the FTGL objects from the stored type and face, then re-applies
  // size, colour and alignment.
  void Create();
  void DeleteFaces();

  FTFont* ftFont_ = nullptr;
  FTSimpleLayout* layout_ = nullptr;
};

}  // namespace morvex
