// GLSL shader items on real GL: their factories, GL objects of each kind,
// sources from texts and files as the GL receives them, compiling and its
// errors, the compile slot, saved records and assignment.
#include "CellShaderGL.h"
#include "ItemRecords.h"
#include "RendererTestKit.h"
#include "ShaderGL.h"

#include <morvex/Archive.h>
#include <morvex/IODevice.h>
#include <morvex/Exception.h>
#include <morvex/SceneItemFactory.h>

#include <GL/glew.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace morvexgltest {
namespace {

using morvex::IShader;
using morvex::ShaderGL;
using Bytes = std::vector<unsigned char>;

const char* const kValidFragment = "void main()\r\n{\r\n  gl_FragColor = vec4(1.0);\r\n}\r\n";

// The source as the GL holds it for the shader object.
std::string GLSource(unsigned int handle) {
  GLint length = 0;
  glGetObjectParameterivARB(handle, GL_OBJECT_SHADER_SOURCE_LENGTH_ARB, &length);
  if (length <= 0) {
    return "";
  }
  std::vector<GLcharARB> text(static_cast<size_t>(length) + 1, '\0');
  GLsizei written = 0;
  glGetShaderSourceARB(handle, length, &written, text.data());
  return std::string(text.data(), static_cast<size_t>(written));
}

GLint ObjectParameter(unsigned int handle, GLenum name) {
  GLint value = 0;
  glGetObjectParameterivARB(handle, name, &value);
  return value;
}

template <class F>
morvex::Exception Thrown(F call) {
  try {
    call();
  } catch (const morvex::Exception& e) {
    return e;
  }
  ADD_FAILURE() << "no morvex::Exception";
  return morvex::Exception("", 0, "");
}

// A record with its header; loaded into an item made by its factory, the
// header (type, CLSID) is dropped, as the generic loader reads it.
constexpr auto Record = &morvex::testing::SaveRecord;
constexpr auto Load = &morvex::testing::LoadRecordInto;

class ShaderGLTest : public RendererTest {
 protected:
  void TearDown() override {
    for (auto it = shaders.rbegin(); it != shaders.rend(); ++it) {
      (*it)->Release();
    }
    shaders.clear();
    for (const std::string& path : files) {
      std::remove(path.c_str());
    }
    RendererTest::TearDown();
  }

  // A shader made by the renderer's factory at that index (0 fragment, 1 vertex, 2 geometry).
  ShaderGL& Make(int factoryIndex = 0) {
    auto* shader = dynamic_cast<ShaderGL*>(renderer->GetFactory(factoryIndex)->Create());
    EXPECT_NE(shader, nullptr);
    shader->AddRef();
    shaders.push_back(shader);
    return *shader;
  }

  std::string WriteFile(const std::string& content) {
    char pattern[] = "/tmp/morvex-shader-XXXXXX";
    const int fd = mkstemp(pattern);
    EXPECT_GE(fd, 0);
    close(fd);
    std::ofstream(pattern, std::ios::binary) << content;
    files.push_back(pattern);
    return pattern;
  }

  std::vector<ShaderGL*> shaders;
  std::vector<std::string> files;
};

TEST_F(ShaderGLTest, FactoriesMakeNamedShadersWithAGLObjectOfTheirKind) {
  struct Case {
    int factory;
    IShader::Type kind;
    GLenum glType;
    const char* instanceName;
  };
  const Case cases[] = {
      {0, IShader::FragmentShader, GL_FRAGMENT_SHADER_ARB, "Fragment Shader"},
      {1, IShader::VertexShader, GL_VERTEX_SHADER_ARB, "Vertex Shader"},
      {2, IShader::GeometryShader, GL_GEOMETRY_SHADER, "Geometry Shader"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instanceName);
    ShaderGL& shader = Make(c.factory);
    EXPECT_EQ(shader.GetShaderType(), c.kind);
    EXPECT_EQ(shader.GetInstanceName(), c.instanceName);
    EXPECT_EQ(shader.GetLoadState(), ShaderGL::ObjectCreated);
    EXPECT_EQ(renderer->GetFactory(c.factory)->GetFlags(), 0);
    EXPECT_NE(static_cast<unsigned int>(shader), 0u);
    if (static_cast<unsigned int>(shader) == 0u) continue;
    EXPECT_EQ(ObjectParameter(shader, GL_OBJECT_SUBTYPE_ARB), static_cast<GLint>(c.glType));
  }
}

TEST_F(ShaderGLTest, CreateReplacesTheObjectAndRefusesAnUnknownKind) {
  ShaderGL& shader = Make();
  const unsigned int first = shader;
  shader.Create(IShader::VertexShader);
  const unsigned int second = shader;
  EXPECT_NE(second, 0u);
  EXPECT_EQ(glIsShader(first), GL_FALSE) << "the old object is deleted first";
  EXPECT_EQ(shader.GetShaderType(), IShader::VertexShader);
  EXPECT_EQ(shader.GetLoadState(), ShaderGL::ObjectCreated);

  for (int unsupported : {4, 0}) {
    const morvex::Exception e = Thrown([&] { shader.Create(static_cast<IShader::Type>(unsupported)); });
    EXPECT_EQ(e.GetFile(), "renderers\\opengl\\ShaderGL") << unsupported;
    EXPECT_EQ(e.GetLine(), 145) << unsupported;
    EXPECT_EQ(e.GetMessage(), "[ShaderGL::Create] - Unsupported shader type") << unsupported;
  }
  EXPECT_EQ(glIsShader(second), GL_FALSE);
  EXPECT_EQ(static_cast<unsigned int>(shader), 0u);
  EXPECT_EQ(shader.GetLoadState(), ShaderGL::Nothing);
  EXPECT_EQ(shader.GetShaderType(), IShader::VertexShader);

  shader.Create(IShader::FragmentShader);
  EXPECT_EQ(glIsShader(shader), GL_TRUE);
  shader.Delete();
  shader.Delete();
  EXPECT_EQ(static_cast<unsigned int>(shader), 0u);
  EXPECT_EQ(shader.GetLoadState(), ShaderGL::Nothing);
}

TEST_F(ShaderGLTest, TextSourcesReachTheGLLineByLineWithTheirLineEnds) {
  struct Case {
    const char* name;
    std::string text;
    bool taken;
    std::string atGL;
  };
  const Case cases[] = {
      {"lines ended by CR LF", "a\r\nb\r\n", true, "a\nb\n"},
      {"empty lines dropped", "x\r\n\r\ny", true, "x\ny\n"},
      {"LF alone keeps one line", "p\nq", true, "p\nq\n"},
      {"empty text", "", false, ""},
      {"only line ends", "\r\n\r\n", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShaderGL& shader = Make();
    shader.SetSource(kValidFragment);
    shader.Compile();
    shader.SetSource(c.text);
    if (c.taken) {
      EXPECT_EQ(shader.GetSource(), c.text);
      EXPECT_EQ(shader.GetLoadState(), ShaderGL::SourceGiven);
      EXPECT_EQ(GLSource(shader), c.atGL);
    } else {
      EXPECT_EQ(shader.GetSource(), kValidFragment);
      EXPECT_EQ(shader.GetLoadState(), ShaderGL::Compiled);
      EXPECT_EQ(GLSource(shader), "void main()\n{\n  gl_FragColor = vec4(1.0);\n}\n");
    }
  }
}

// A line comment must end at its line: run together with the next line it
// would swallow the code after it.
TEST_F(ShaderGLTest, LineCommentsAndDirectivesEndAtTheirLine) {
  ShaderGL& shader = Make();
  shader.SetSource("#version 110\r\n// colour\r\nvoid main()\r\n{\r\n  gl_FragColor = vec4(1.0);\r\n}\r\n");
  EXPECT_NO_THROW(shader.Compile());
  EXPECT_EQ(shader.GetLoadState(), ShaderGL::Compiled);
}

TEST_F(ShaderGLTest, FileSourcesAreReadWithTheirLines) {
  struct Case {
    const char* name;
    std::string content;
    std::string stored;
  };
  const Case cases[] = {
      {"ends with a line end", "a\nb\n", "a\r\nb\r\n\r\n"},
      {"CR LF line ends", "a\r\nb\r\n", "a\r\nb\r\n\r\n"},
      {"no last line end", "a\nb", "a\r\nb\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShaderGL& shader = Make();
    shader.SetSource(WriteFile(c.content));
    EXPECT_EQ(shader.GetSource(), c.stored);
    EXPECT_EQ(GLSource(shader), "a\nb\n");
  }

  ShaderGL& empty = Make();
  empty.SetSource(WriteFile(""));
  EXPECT_EQ(empty.GetSource(), "");
  EXPECT_EQ(empty.GetLoadState(), ShaderGL::ObjectCreated);

  ShaderGL& missing = Make();
  missing.SetSource("/tmp/no-such-morvex-shader-file");
  EXPECT_EQ(missing.GetSource(), "/tmp/no-such-morvex-shader-file");
}

TEST_F(ShaderGLTest, CompileFailuresCarryTheGLsLog) {
  ShaderGL& early = Make();
  const morvex::Exception before = Thrown([&] { early.Compile(); });
  EXPECT_EQ(before.GetFile(), "renderers\\opengl\\ShaderGL");
  EXPECT_EQ(before.GetLine(), 257);
  EXPECT_EQ(before.GetMessage(), "[ShaderGL::Compile] - unable to compile a shader before the src has been loaded");

  ShaderGL& broken = Make();
  broken.SetSource("void main()\r\n{\r\n  gl_FragColor = undeclaredThing;\r\n}\r\n");
  const morvex::Exception failed = Thrown([&] { broken.Compile(); });
  EXPECT_EQ(failed.GetFile(), "renderers\\opengl\\ShaderGL");
  EXPECT_EQ(failed.GetLine(), 251);
  EXPECT_NE(failed.GetMessage().find("undeclaredThing"), std::string::npos) << failed.GetMessage();
  EXPECT_EQ(broken.GetLoadState(), ShaderGL::SourceGiven);

  broken.SetSource(kValidFragment);
  broken.Compile();
  EXPECT_EQ(broken.GetLoadState(), ShaderGL::Compiled);
  EXPECT_EQ(ObjectParameter(broken, GL_OBJECT_COMPILE_STATUS_ARB), GL_TRUE);
}

TEST_F(ShaderGLTest, TheCompileSlotCompiles) {
  ShaderGL& shader = Make();
  shader.SetSource(kValidFragment);
  morvex::AbstractSlot* slot = shader.GetSlotByName("Compile(void)");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetType(), morvex::AbstractProperty::Void);
  EXPECT_EQ(shader.GetSlotCount(), 1);
  shader.InvokeVoidSlot("Compile(void)");
  EXPECT_EQ(shader.GetLoadState(), ShaderGL::Compiled);
}

TEST_F(ShaderGLTest, SavedSourceIsLoadedAsTextAndCompiled) {
  ShaderGL& saved = Make();
  saved.SetSource(kValidFragment);
  const Bytes record = Record(saved);
  const std::string source(kValidFragment);
  ASSERT_GE(record.size(), source.size() + 4);
  const Bytes tail(record.end() - static_cast<long>(source.size() + 4), record.end());
  EXPECT_EQ(tail[0], source.size());
  EXPECT_EQ(std::string(tail.begin() + 4, tail.end()), source);

  ShaderGL& loaded = Make();
  Load(loaded, record);
  EXPECT_EQ(loaded.GetSource(), source);
  EXPECT_EQ(loaded.GetLoadState(), ShaderGL::Compiled);
  EXPECT_EQ(Record(loaded), record);

  // A saved text that names a file is still the text, not the file's lines.
  const std::string path = WriteFile("void main() { gl_FragColor = vec4(0.0); }\n");
  ShaderGL& named = Make();
  named.SetSource(path);
  ASSERT_EQ(named.GetSource(), "void main() { gl_FragColor = vec4(0.0); }\r\n\r\n");
  ShaderGL& pathText = Make();
  Load(pathText, Record(named));
  EXPECT_EQ(pathText.GetSource(), named.GetSource());

  ShaderGL& empty = Make();
  const Bytes emptyRecord = Record(empty);
  EXPECT_EQ(Bytes(emptyRecord.end() - 4, emptyRecord.end()), Bytes(4, 0));
  ShaderGL& loadedEmpty = Make();
  Load(loadedEmpty, emptyRecord);
  EXPECT_EQ(loadedEmpty.GetLoadState(), ShaderGL::ObjectCreated);

  ShaderGL& broken = Make();
  broken.SetSource("void main() { nonsense; }");
  const Bytes brokenRecord = Record(broken);
  ShaderGL& loadedBroken = Make();
  EXPECT_EQ(Thrown([&] { Load(loadedBroken, brokenRecord); }).GetLine(), 251);
}

TEST_F(ShaderGLTest, AssignmentGivesEachItemItsOwnObject) {
  ShaderGL& source = Make();
  source.SetSource(kValidFragment);
  source.Compile();
  ShaderGL& target = Make(1);
  const unsigned int targetsOld = target;
  target = source;
  EXPECT_NE(static_cast<unsigned int>(target), static_cast<unsigned int>(source));
  EXPECT_EQ(glIsShader(targetsOld), GL_FALSE);
  EXPECT_EQ(target.GetShaderType(), IShader::FragmentShader);
  EXPECT_EQ(target.GetSource(), source.GetSource());
  EXPECT_EQ(target.GetLoadState(), ShaderGL::Compiled);
  EXPECT_EQ(GLSource(target), GLSource(source));

  const unsigned int kept = source;
  shaders.erase(shaders.end() - 2);
  source.Release();
  EXPECT_EQ(glIsShader(kept), GL_FALSE);
  EXPECT_EQ(glIsShader(target), GL_TRUE) << "the copy's object outlives the original";
}

TEST_F(ShaderGLTest, TheCelShadersSlotMovesItsLight) {
  morvex::CellShaderGL& cell = scene->Add<morvex::CellShaderGL>();
  morvex::AbstractSlot* slot = cell.GetSlotByName("LightPosition(const Vector3&)");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->GetType(), morvex::AbstractProperty::VECTOR3);
  EXPECT_EQ(cell.GetSlotCount(), 1);
  cell.InvokeVector3Slot("LightPosition(const Vector3&)", morvex::Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(cell.GetLightPosition(), morvex::Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_NE(cell.GetPropertyByName("LightPosition", morvex::AbstractProperty::VECTOR3), nullptr);
}

}  // namespace
}  // namespace morvexgltest
