// The renderer's texture item: an encoded image (the bytes of an image file)
// decoded into a GL texture, how it is applied when bound, and its bytes kept
// so that a saved scene needs no image files.
#pragma once

#include "MorvexGLExport.h"

#include <morvex/Texture.h>

#include <string>

namespace morvex {

class MORVEXGL_EXPORT TextureGL : public Texture {
 public:
  explicit TextureGL(AbstractSceneItemFactory& factory);
  // Releases the GL texture and the image bytes, and leaves TextureManager.
  ~TextureGL() override;
  TextureGL(const TextureGL&) = delete;

  // Takes the bytes (allocated with new unsigned char[]) and decodes them; a
  // null pointer or a count of 0 changes nothing and takes nothing. Bytes that
  // cannot be decoded are kept (so they are saved again) with no GL texture.
  void SetImage(const std::string& name, unsigned char* bytes, unsigned count) override;
  // Reads the whole file of that name and decodes it; a file that cannot be
  // opened changes nothing.
  void SetImage(const std::string& fileName) override;
  const std::string& GetImage() const override;
  bool IsLoaded() const override;
  unsigned char* GetImageData() const override;
  unsigned GetImageDataSize() const override;
  TextureType GetTextureType() const override;
  void SetTextureType(TextureType type) override;
  unsigned GetTextureID() const override;
  int GetTextureUnit() const override;
  void SetTextureUnit(int unit) override;
  EnvironmentMode GetEnvironmentMode() const override;
  void SetEnvironmentMode(EnvironmentMode mode) override;
  MinFilter GetMinFilter() const override;
  void SetMinFilter(MinFilter filter) override;
  MagFilter GetMagFilter() const override;
  void SetMagFilter(MagFilter filter) override;
  CombineRGB GetCombineRGB() const override;
  void SetCombineRGB(CombineRGB combine) override;
  WrapType GetWrapU() const override;
  void SetWrapU(WrapType wrap) override;
  WrapType GetWrapV() const override;
  void SetWrapV(WrapType wrap) override;
  WrapType GetWrapW() const override;
  void SetWrapW(WrapType wrap) override;
  // Re-reads the image file of the current name with the new flag; without
  // such a file the flag takes effect at the next decode.
  void SetInvertY(bool invert) override;
  bool GetInvertY() const override;
  Source GetSource0() const override;
  void SetSource0(Source source) override;
  Source GetSource1() const override;
  void SetSource1(Source source) override;
  Source GetSource2() const override;
  void SetSource2(Source source) override;

  // Binds the texture with its settings through the renderer when loaded.
  void Render(double time, IRenderer& renderer) override;
  void ResetRendererState(IRenderer& renderer) override;
  // The branch record, then the settings, the image name, the unit, the image
  // bytes and the invert flag; loading decodes the embedded bytes.
  void Serialize(Archive& archive) override;

  // Copies the settings and gives this texture its own copy of the image
  // bytes and its own GL texture, so neither texture frees the other's.
  TextureGL& operator=(const TextureGL& other);
  SceneItem& operator=(const SceneItem& other) override;

 protected:
  // Binds texture 0 to the target of the texture type on the active unit.
  void UnBind() override;
  void Destroy() override;
  // Deletes the GL texture and releases the image bytes.
  void Free();

 private:
  // Leaves TextureManager under the current name, when the entry there is this texture.
  void Unregister();

  std::string image_;
  unsigned textureId_ = 0;
  int textureUnit_ = 0;
  TextureType textureType_ = Texture2D;
  EnvironmentMode environmentMode_ = Modulate;
  MinFilter minFilter_ = NearestMipmapLinear;
  MagFilter magFilter_ = MagLinear;
  CombineRGB combineRGB_ = CombineModulate;
  WrapType wrapU_ = Repeat;
  WrapType wrapV_ = Repeat;
  WrapType wrapW_ = Repeat;
  Source source0_ = SourceNone;
  Source source1_ = SourceNone;
  Source source2_ = SourceNone;
  unsigned imageDataSize_ = 0;
  unsigned char* imageData_ = nullptr;
  bool invertY_ = false;
};

}  // namespace morvex
