#include "TextureGL.h"

#include <GL/glew.h>
#include <SOIL/SOIL.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/IRenderer.h>
#include <morvex/TextureManager.h>

#include <climits>
#include <cstring>
#include <memory>

namespace morvex {

namespace {

const char* const kSourceFile = "renderers\\opengl\\TextureGL";

// Mipmaps, DXT compression and NTSC-safe colours for every image; the
// vertical flip only on request.
const unsigned kLoadFlags = SOIL_FLAG_MIPMAPS | SOIL_FLAG_COMPRESS_TO_DXT | SOIL_FLAG_NTSC_SAFE_RGB;

// The whole file in a new block, or null when it cannot be opened.
std::unique_ptr<unsigned char[]> ReadWholeFile(const std::string& name, unsigned& size) {
  File file(name);
  size = 0;
  if (!file.Open(IODevice::ReadOnly)) {
    file.Close();
    return nullptr;
  }
  const int length = file.Size();
  std::unique_ptr<unsigned char[]> block(new unsigned char[length > 0 ? length : 1]());
  const int read = file.Read(reinterpret_cast<char*>(block.get()), length);
  file.Close();
  size = static_cast<unsigned>(read > 0 ? read : 0);
  return block;
}

}  // namespace

TextureGL::TextureGL(AbstractSceneItemFactory& factory) : Texture(factory) {}

TextureGL::~TextureGL() {
  Unregister();
  if (textureId_ != 0) {
    glDeleteTextures(1, &textureId_);
  }
  // Bytes that never decoded belong to the texture as much as decoded ones.
  delete[] imageData_;
}

void TextureGL::SetImage(const std::string& name, unsigned char* bytes, unsigned count) {
  if (bytes == nullptr || count == 0) {
    return;
  }
  // The name may be this texture's own, which the steps below replace.
  const std::string newName = name;
  if (bytes == imageData_) {
    // Decoding the bytes the texture already holds again (a new flag): only
    // the GL texture goes; freeing the bytes would free what is being decoded.
    if (textureId_ != 0) {
      glDeleteTextures(1, &textureId_);
    }
  } else {
    Free();
    // Free leaves undecoded bytes alone only when there is no GL texture;
    // they must not outlive the image that replaces them.
    delete[] imageData_;
  }
  textureId_ = 0;
  Unregister();
  image_ = newName;
  imageData_ = bytes;
  imageDataSize_ = count;
  const int length = count > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(count);
  textureId_ =
      SOIL_load_OGL_texture_from_memory(bytes, length, SOIL_LOAD_AUTO, SOIL_CREATE_NEW_ID,
                                        kLoadFlags | (invertY_ ? static_cast<unsigned>(SOIL_FLAG_INVERT_Y) : 0u));
  TextureManager::GetInstance().Add(this);
  UnBind();
}

void TextureGL::SetImage(const std::string& fileName) {
  const std::string name = fileName;
  unsigned size = 0;
  std::unique_ptr<unsigned char[]> block = ReadWholeFile(name, size);
  if (!block) {
    return;
  }
  if (size == 0) {
    // An empty file decodes to nothing; the call would not take the block.
    return;
  }
  SetImage(name, block.release(), size);
}

const std::string& TextureGL::GetImage() const { return image_; }

bool TextureGL::IsLoaded() const { return textureId_ != 0; }

unsigned char* TextureGL::GetImageData() const { return imageData_; }

unsigned TextureGL::GetImageDataSize() const { return imageDataSize_; }

Texture::TextureType TextureGL::GetTextureType() const { return textureType_; }

void TextureGL::SetTextureType(TextureType type) {
  textureType_ = type;
  SetHasChanged(true);
}

unsigned TextureGL::GetTextureID() const { return textureId_; }

int TextureGL::GetTextureUnit() const { return textureUnit_; }

void TextureGL::SetTextureUnit(int unit) { textureUnit_ = unit; }

Texture::EnvironmentMode TextureGL::GetEnvironmentMode() const { return environmentMode_; }

void TextureGL::SetEnvironmentMode(EnvironmentMode mode) { environmentMode_ = mode; }

Texture::MinFilter TextureGL::GetMinFilter() const { return minFilter_; }

void TextureGL::SetMinFilter(MinFilter filter) { minFilter_ = filter; }

Texture::MagFilter TextureGL::GetMagFilter() const { return magFilter_; }

void TextureGL::SetMagFilter(MagFilter filter) { magFilter_ = filter; }

Texture::CombineRGB TextureGL::GetCombineRGB() const { return combineRGB_; }

void TextureGL::SetCombineRGB(CombineRGB combine) { combineRGB_ = combine; }

Texture::WrapType TextureGL::GetWrapU() const { return wrapU_; }

void TextureGL::SetWrapU(WrapType wrap) { wrapU_ = wrap; }

Texture::WrapType TextureGL::GetWrapV() const { return wrapV_; }

void TextureGL::SetWrapV(WrapType wrap) { wrapV_ = wrap; }

Texture::WrapType TextureGL::GetWrapW() const { return wrapW_; }

void TextureGL::SetWrapW(WrapType wrap) { wrapW_ = wrap; }

void TextureGL::SetInvertY(bool invert) {
  invertY_ = invert;
  SetImage(image_);
}

bool TextureGL::GetInvertY() const { return invertY_; }

Texture::Source TextureGL::GetSource0() const { return source0_; }

void TextureGL::SetSource0(Source source) { source0_ = source; }

Texture::Source TextureGL::GetSource1() const { return source1_; }

void TextureGL::SetSource1(Source source) { source1_ = source; }

Texture::Source TextureGL::GetSource2() const { return source2_; }

void TextureGL::SetSource2(Source source) { source2_ = source; }

void TextureGL::UnBind() {
  switch (GetTextureType()) {
    case Texture1D:
      glBindTexture(GL_TEXTURE_1D, 0);
      break;
    case Texture2D:
      glBindTexture(GL_TEXTURE_2D, 0);
      break;
    case Texture3D:
      glBindTexture(GL_TEXTURE_3D, 0);
      break;
    default:
      break;
  }
}

void TextureGL::Render(double, IRenderer& renderer) {
  if (textureId_ != 0) {
    renderer.SetTexture(*this);
  }
}

void TextureGL::ResetRendererState(IRenderer&) { UnBind(); }

void TextureGL::Free() {
  if (textureId_ == 0) {
    return;
  }
  glDeleteTextures(1, &textureId_);
  delete[] imageData_;
  imageData_ = nullptr;
  imageDataSize_ = 0;
}

void TextureGL::Unregister() {
  TextureManager& manager = TextureManager::GetInstance();
  // Another texture registered under the same name keeps its entry.
  if (manager.TextureWithName(image_) == this) {
    manager.Remove(image_);
  }
}

void TextureGL::Destroy() {
  Unregister();
  BranchSceneItem::Destroy();
}

void TextureGL::Serialize(Archive& archive) {
  BranchSceneItem::Serialize(archive);
  const bool loading = archive.IsLoading();
  int32_t fields[11] = {textureType_, environmentMode_, minFilter_, magFilter_, combineRGB_, wrapU_,
                        wrapV_,       wrapW_,           source0_,   source1_,   source2_};
  for (int32_t& field : fields) {
    archive.Transfer(field);
  }
  std::string name = image_;
  archive.Transfer(name);
  int32_t unit = textureUnit_;
  archive.Transfer(unit);

  if (!loading) {
    if (imageData_ == nullptr && !image_.empty()) {
      unsigned size = 0;
      std::unique_ptr<unsigned char[]> block = ReadWholeFile(image_, size);
      if (block && size > 0) {
        imageData_ = block.release();
        imageDataSize_ = size;
      }
    }
    const unsigned count = imageData_ ? imageDataSize_ : 0;
    archive.WriteUInt32(count);
    if (count > 0) {
      archive.WriteBytes(imageData_, static_cast<int>(count));
    }
    archive.WriteBool(invertY_);
    return;
  }

  uint32_t count = 0;
  archive.ReadUInt32(count);
  // Checked before allocating: a damaged count must not ask for gigabytes.
  if (count > static_cast<uint32_t>(archive.BytesLeft())) {
    MORVEX_THROW("Texture record: image of " + std::to_string(count) + " bytes, but only " +
                 std::to_string(archive.BytesLeft()) + " bytes are left");
  }
  std::unique_ptr<unsigned char[]> block;
  if (count > 0) {
    block.reset(new unsigned char[count]());
    archive.ReadBytes(block.get(), static_cast<int>(count));
  }
  bool invert = false;
  archive.ReadBool(invert);

  // Each setting must be one of its enumeration's values: anything else is a
  // damaged record, not a setting to bind with.
  static const struct {
    const char* name;
    int32_t last;
  } ranges[11] = {{"texture type", Texture3D},
                  {"environment mode", Blend},
                  {"min filter", LinearMipmapLinear},
                  {"mag filter", MagLinear},
                  {"combine RGB", CombineDot3RGBA},
                  {"wrap U", Repeat},
                  {"wrap V", Repeat},
                  {"wrap W", Repeat},
                  {"source 0", SourcePrimaryColor},
                  {"source 1", SourcePrimaryColor},
                  {"source 2", SourcePrimaryColor}};
  for (int i = 0; i < 11; ++i) {
    if (fields[i] < 0 || fields[i] > ranges[i].last) {
      MORVEX_THROW(std::string("Texture record: ") + ranges[i].name + " " + std::to_string(fields[i]) +
                   " is not one of its values 0 to " + std::to_string(ranges[i].last));
    }
  }

  textureType_ = static_cast<TextureType>(fields[0]);
  environmentMode_ = static_cast<EnvironmentMode>(fields[1]);
  minFilter_ = static_cast<MinFilter>(fields[2]);
  magFilter_ = static_cast<MagFilter>(fields[3]);
  combineRGB_ = static_cast<CombineRGB>(fields[4]);
  wrapU_ = static_cast<WrapType>(fields[5]);
  wrapV_ = static_cast<WrapType>(fields[6]);
  wrapW_ = static_cast<WrapType>(fields[7]);
  source0_ = static_cast<Source>(fields[8]);
  source1_ = static_cast<Source>(fields[9]);
  source2_ = static_cast<Source>(fields[10]);
  textureUnit_ = unit;
  invertY_ = invert;
  SetImage(name, block.get(), count);
  if (count > 0) {
    block.release();
  }
}

TextureGL& TextureGL::operator=(const TextureGL& other) {
  if (this == &other) {
    return *this;
  }
  Texture::operator=(other);
  textureUnit_ = other.textureUnit_;
  textureType_ = other.textureType_;
  environmentMode_ = other.environmentMode_;
  minFilter_ = other.minFilter_;
  magFilter_ = other.magFilter_;
  combineRGB_ = other.combineRGB_;
  wrapU_ = other.wrapU_;
  wrapV_ = other.wrapV_;
  wrapW_ = other.wrapW_;
  source0_ = other.source0_;
  source1_ = other.source1_;
  source2_ = other.source2_;
  invertY_ = other.invertY_;
  if (other.imageData_ != nullptr && other.imageDataSize_ > 0) {
    // Its own copy, decoded into its own GL texture: sharing either would
    // free it twice.
    std::unique_ptr<unsigned char[]> copy(new unsigned char[other.imageDataSize_]);
    std::memcpy(copy.get(), other.imageData_, other.imageDataSize_);
    const unsigned size = other.imageDataSize_;
    SetImage(other.image_, copy.release(), size);
  } else {
    Free();
    delete[] imageData_;
    imageData_ = nullptr;
    imageDataSize_ = 0;
    textureId_ = 0;
    Unregister();
    image_ = other.image_;
  }
  return *this;
}

SceneItem& TextureGL::operator=(const SceneItem& other) {
  if (const auto* texture = dynamic_cast<const TextureGL*>(&other)) {
    return *this = *texture;
  }
  return BranchSceneItem::operator=(other);
}

}  // namespace morvex
