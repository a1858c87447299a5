#include "ShaderGL.h"

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/Slot.h>

#include <GL/glew.h>

#include <filesystem>
#include <fstream>

namespace morvex {

namespace {

const char* const kSourceFile = "renderers\\opengl\\ShaderGL";
// Fixed locations: callers and tests compare them.
const int kUnsupportedTypeLine = 145;
const int kNotCreatedLine = 257;
const int kNoInfoLogLine = 241;
const int kCompileFailedLine = 251;

GLenum GLShaderType(IShader::Type type) {
  switch (static_cast<int>(type)) {
    case IShader::VertexShader:
      return GL_VERTEX_SHADER_ARB;
    case IShader::FragmentShader:
      return GL_FRAGMENT_SHADER_ARB;
    case IShader::GeometryShader:
      return GL_GEOMETRY_SHADER;
  }
  return 0;
}

// The whole file as text with "\r\n" after every line read; a line end in
// the file ("\n" or "\r\n") is not part of a line. A file that ends with a
// line end yields one more, empty, line.
bool ReadTextFile(const std::string& name, std::string& text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) {
    return false;
  }
  std::ifstream file(name);
  if (!file.is_open()) {
    return false;
  }
  text.clear();
  std::string line;
  while (!file.eof() && !file.fail()) {
    std::getline(file, line);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    text += line;
    text += "\r\n";
  }
  return true;
}

}  // namespace

ShaderGL::ShaderGL(AbstractSceneItemFactory& factory) : IShader(factory) {}

ShaderGL::~ShaderGL() {
  if (handle_ != 0) {
    glDeleteObjectARB(handle_);
  }
}

void ShaderGL::Create(const Type& type) {
  if (handle_ != 0) {
    Delete();
  }
  const GLenum glType = GLShaderType(type);
  if (glType == 0) {
    throw Exception(kSourceFile, kUnsupportedTypeLine, "[ShaderGL::Create] - Unsupported shader type");
  }
  handle_ = glCreateShaderObjectARB(glType);
  shaderType_ = type;
  loadState_ = ObjectCreated;
}

bool ShaderGL::HandToGL(const std::string& text) {
  // Each line keeps a line end for the GL, so that line comments and
  // preprocessor lines end where they did in the text.
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start <= text.size()) {
    const std::string::size_type end = text.find("\r\n", start);
    const std::string::size_type stop = end == std::string::npos ? text.size() : end;
    if (stop > start) {
      lines.push_back(text.substr(start, stop - start) + "\n");
    }
    if (end == std::string::npos) {
      break;
    }
    start = end + 2;
  }
  if (lines.empty()) {
    return false;
  }
  std::vector<const GLcharARB*> strings;
  std::vector<GLint> lengths;
  for (const std::string& line : lines) {
    strings.push_back(line.data());
    lengths.push_back(static_cast<GLint>(line.size()));
  }
  glShaderSourceARB(handle_, static_cast<GLsizei>(lines.size()), strings.data(), lengths.data());
  return true;
}

void ShaderGL::SetSource(const std::string& fileNameOrText) {
  std::string text;
  if (!ReadTextFile(fileNameOrText, text)) {
    text = fileNameOrText;
  }
  if (!HandToGL(text)) {
    return;
  }
  loadState_ = SourceGiven;
  source_ = std::move(text);
}

const std::string& ShaderGL::GetSource() const { return source_; }

void ShaderGL::Compile() {
  if (loadState_ != SourceGiven && loadState_ != Compiled) {
    throw Exception(kSourceFile, kNotCreatedLine,
                    "[ShaderGL::Compile] - unable to compile a shader before the src has been loaded");
  }
  glCompileShaderARB(handle_);
  GLint status = 0;
  glGetObjectParameterivARB(handle_, GL_OBJECT_COMPILE_STATUS_ARB, &status);
  if (status != 0) {
    loadState_ = Compiled;
    return;
  }
  GLint length = 0;
  glGetObjectParameterivARB(handle_, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
  if (length <= 0) {
    throw Exception(kSourceFile, kNoInfoLogLine, "no details in info log");
  }
  std::vector<GLcharARB> log(static_cast<size_t>(length) + 1, '\0');
  GLsizei written = 0;
  glGetInfoLogARB(handle_, length, &written, log.data());
  log[static_cast<size_t>(length)] = '\0';
  throw Exception(kSourceFile, kCompileFailedLine, std::string(log.data()));
}

void ShaderGL::Delete() {
  if (handle_ != 0) {
    glDeleteObjectARB(handle_);
    handle_ = 0;
  }
  loadState_ = Nothing;
}

IShader::Type ShaderGL::GetShaderType() const { return shaderType_; }

ShaderGL& ShaderGL::operator=(const ShaderGL& other) {
  if (this == &other) {
    return *this;
  }
  SceneItem::operator=(other);
  Delete();
  shaderType_ = other.shaderType_;
  source_ = other.source_;
  if (other.handle_ == 0) {
    return *this;
  }
  Create(shaderType_);
  if (other.loadState_ >= SourceGiven && HandToGL(source_)) {
    loadState_ = SourceGiven;
    if (other.loadState_ == Compiled) {
      Compile();
    }
  }
  return *this;
}

SceneItem& ShaderGL::operator=(const SceneItem& other) {
  if (const auto* shader = dynamic_cast<const ShaderGL*>(&other)) {
    return *this = *shader;
  }
  return SceneItem::operator=(other);
}

void ShaderGL::Render(double, IRenderer&) {}

void ShaderGL::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  archive.Transfer(source_);
  if (!archive.IsLoading()) {
    return;
  }
  // The saved text is the source itself: read as a file name it could pick
  // up whatever file of that name lies beside the scene.
  if (HandToGL(source_)) {
    loadState_ = SourceGiven;
  }
  if (!source_.empty()) {
    Compile();
  }
}

void ShaderGL::ExtendSlotMap() {
  if (slots_ == nullptr) {
    return;
  }
  slots_->push_back(new VoidSlotForSceneItem(this, "Compile", Delegate0<void>(this, &ShaderGL::Compile), false));
}

ShaderGLFactory::ShaderGLFactory(SceneItemType type, const std::string& clsid, const std::string& typeName,
                                 const std::string& groupName, IShader::Type kind, const std::string& instanceName)
    : type_(type),
      clsid_(clsid),
      typeName_(typeName),
      groupName_(groupName),
      kind_(kind),
      instanceName_(instanceName) {}

SceneItem* ShaderGLFactory::Create() {
  auto* shader = new ShaderGL(*this);
  try {
    shader->Create(kind_);
  } catch (...) {
    delete shader;
    throw;
  }
  shader->SetInstanceName(instanceName_);
  return shader;
}

const std::string& ShaderGLFactory::GetCLSID() const { return clsid_; }
SceneItemType ShaderGLFactory::GetType() const { return type_; }
const std::string& ShaderGLFactory::GetTypeName() const { return typeName_; }
const std::string& ShaderGLFactory::GetGroupName() const { return groupName_; }
uint8_t ShaderGLFactory::GetFlags() const { return 0; }

FragmentShaderFactory::FragmentShaderFactory(SceneItemType type, const std::string& clsid, const std::string& typeName,
                                             const std::string& groupName)
    : ShaderGLFactory(type, clsid, typeName, groupName, IShader::FragmentShader, "Fragment Shader") {}

VertexShaderFactory::VertexShaderFactory(SceneItemType type, const std::string& clsid, const std::string& typeName,
                                         const std::string& groupName)
    : ShaderGLFactory(type, clsid, typeName, groupName, IShader::VertexShader, "Vertex Shader") {}

GeometryShaderFactory::GeometryShaderFactory(SceneItemType type, const std::string& clsid, const std::string& typeName,
                                             const std::string& groupName)
    : ShaderGLFactory(type, clsid, typeName, groupName, IShader::GeometryShader, "Geometry Shader") {}

}  // namespace morvex
