// The interface of an image texture and how it is applied; the renderer
// implements it. Textures are found by image name through TextureManager.
#pragma once

#include <string>

#include <morvex/BranchSceneItem.h>

namespace morvex {

class Texture : public BranchSceneItem {
 public:
  enum TextureType { Texture1D = 0, Texture2D = 1, Texture3D = 2 };
  enum EnvironmentMode { Decal = 0, Replace = 1, Modulate = 2, Blend = 3 };
  enum MinFilter {
    MinNearest,
    MinLinear,
    NearestMipmapNearest,
    LinearMipmapNearest,
    NearestMipmapLinear,
    LinearMipmapLinear
  };
  enum MagFilter { MagNearest = 0, MagLinear = 1 };
  enum CombineRGB {
    CombineReplace,
    CombineModulate,
    CombineAdd,
    CombineAddSigned,
    CombineInterpolate,
    CombineSubtract,
    CombineDot3RGB,
    CombineDot3RGBA
  };
  enum WrapType { ClampToEdge = 0, ClampToBorder = 1, MirroredRepeat = 2, Repeat = 3 };
  enum Source { SourceNone = 0, SourceTexture = 1, SourcePrevious = 2, SourcePrimaryColor = 3 };

  explicit Texture(AbstractSceneItemFactory& factory);
  // Leaves TextureManager, so a texture deleted directly is never found again.
  ~Texture() override;
  Texture& operator=(const Texture& other);  // the branch part; the settings are the implementation's

  // Takes ownership of `bytes` (allocated with new unsigned char[]).
  virtual void SetImage(const std::string& name, unsigned char* bytes, unsigned count) = 0;
  virtual void SetImage(const std::string& fileName) = 0;
  virtual const std::string& GetImage() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual unsigned char* GetImageData() const = 0;
  virtual unsigned GetImageDataSize() const = 0;
  virtual TextureType GetTextureType() const = 0;
  virtual void SetTextureType(TextureType type) = 0;
  virtual unsigned GetTextureID() const = 0;
  virtual int GetTextureUnit() const = 0;
  virtual void SetTextureUnit(int unit) = 0;
  virtual EnvironmentMode GetEnvironmentMode() const = 0;
  virtual void SetEnvironmentMode(EnvironmentMode mode) = 0;
  virtual MinFilter GetMinFilter() const = 0;
  virtual void SetMinFilter(MinFilter filter) = 0;
  virtual MagFilter GetMagFilter() const = 0;
  virtual void SetMagFilter(MagFilter filter) = 0;
  virtual CombineRGB GetCombineRGB() const = 0;
  virtual void SetCombineRGB(CombineRGB combine) = 0;
  virtual WrapType GetWrapU() const = 0;
  virtual void SetWrapU(WrapType wrap) = 0;
  virtual WrapType GetWrapV() const = 0;
  virtual void SetWrapV(WrapType wrap) = 0;
  virtual WrapType GetWrapW() const = 0;
  virtual void SetWrapW(WrapType wrap) = 0;
  virtual void SetInvertY(bool invert) = 0;
  virtual bool GetInvertY() const = 0;
  virtual Source GetSource0() const = 0;
  virtual void SetSource0(Source source) = 0;
  virtual Source GetSource1() const = 0;
  virtual void SetSource1(Source source) = 0;
  virtual Source GetSource2() const = 0;
  virtual void SetSource2(Source source) = 0;

  void ExtendPropertyMap() override;  // "Image", "TextureUnit", "InvertY"

 protected:
  virtual void UnBind() = 0;
};

}  // namespace morvex
