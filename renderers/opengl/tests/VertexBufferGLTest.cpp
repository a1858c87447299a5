// Both vertex-buffer kinds: meshes drawn through them, the indices they draw,
// where attribute pointers point, and writes outside a buffer.
#include "RendererTestKit.h"

#include "HardwareVertexBufferGL.h"
#include "SoftwareVertexBufferGL.h"

#include <morvex/Exception.h>
#include <morvex/Face.h>
#include <morvex/Mesh.h>
#include <morvex/Vertex.h>

#include <cstring>
#include <memory>

namespace morvexgltest {
namespace {

using morvex::VertexBuffer;

enum class Kind { Hardware, Software };

std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  return info.param == Kind::Hardware ? "BufferObject" : "ClientMemory";
}

class VertexBufferGLTest : public RendererTest, public ::testing::WithParamInterface<Kind> {
 protected:
  std::unique_ptr<VertexBuffer> MakeBuffer() const {
    if (GetParam() == Kind::Hardware) {
      return std::make_unique<morvex::HardwareVertexBufferGL>();
    }
    return std::make_unique<morvex::SoftwareVertexBufferGL>();
  }

  // The bytes a buffer holds, read back from wherever it keeps them.
  std::vector<unsigned char> Contents(VertexBuffer& buffer) const {
    std::vector<unsigned char> bytes(static_cast<size_t>(buffer.GetSize()));
    if (GetParam() == Kind::Hardware) {
      buffer.Bind();
      glGetBufferSubData(buffer.GetTarget() == VertexBuffer::INDICES ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER, 0,
                         buffer.GetSize(), bytes.data());
    } else if (const void* data = buffer.Map(VertexBuffer::READ_ONLY)) {
      std::memcpy(bytes.data(), data, bytes.size());
    }
    return bytes;
  }

  // Draws an attribute buffer with an index buffer the way a mesh does.
  void Draw(VertexBuffer& attributes, VertexBuffer& indices) {
    attributes.Bind();
    attributes.EnableClientState();
    attributes.Render(*renderer);
    indices.Render(*renderer);
    attributes.DisableClientState();
  }

  int CountColour(const Rgba& colour, int x, int width) const { return CountPixelsIn(x, 0, width, Height(), colour); }
};

// Two triangles covering the left half of the window in device coordinates.
const float kLeftHalf[] = {-1, -1, 0, 0, -1, 0, 0, 1, 0, -1, 1, 0};
const unsigned kQuadIndices[] = {0, 1, 2, 0, 2, 3};
const Rgba kRed{255, 0, 0, 255};

TEST_P(VertexBufferGLTest, CompiledMeshDrawsItsTrianglesThroughTheRenderersBuffers) {
  // Buffer objects come with an initialised renderer, client memory before Init.
  morvex::OpenGLRenderer uninitialised;
  morvex::IRenderer& drawing =
      GetParam() == Kind::Hardware ? static_cast<morvex::IRenderer&>(*renderer) : uninitialised;
  morvex::Mesh mesh;
  mesh.AddRef();
  for (int i = 0; i < 4; ++i) {
    mesh.Attach(morvex::Vertex(morvex::VTX_XYZ | morvex::VTX_NORM,
                               morvex::Vector3(kLeftHalf[3 * i], kLeftHalf[3 * i + 1], kLeftHalf[3 * i + 2]),
                               morvex::Vector3(0, 0, 1), morvex::Vector3(0, 0, 0), morvex::Vector3(0, 0, 0)));
  }
  mesh.Attach(morvex::Face(0, 1, 2));
  mesh.Attach(morvex::Face(0, 2, 3));
  mesh.Compile(true, false);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 0, 0);
  mesh.Render(drawing);
  EXPECT_EQ(CountColour(kRed, 0, Width() / 2), Width() / 2 * Height());
  EXPECT_EQ(CountColour(kRed, Width() / 2, Width() / 2), 0);
  GLint bound = -1;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0);
}

TEST_P(VertexBufferGLTest, IndexBufferDrawsItsSizeInWholeIndices) {
  float positions[27];
  for (int i = 0; i < 9; ++i) {
    positions[3 * i] = (i % 3) * 0.1f;
    positions[3 * i + 1] = (i / 3) * 0.1f + (i % 3 == 2 ? 0.05f : 0.0f);
    positions[3 * i + 2] = 0;
  }
  unsigned indices[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
  auto attributes = MakeBuffer();
  attributes->Create(VertexBuffer::ATTRIBUTES, VertexBuffer::STATIC_DRAW, sizeof(positions));
  attributes->SubData(0, VertexBuffer::POSITION, sizeof(positions), positions);
  for (auto [size, triangles] : std::vector<std::pair<int, GLuint>>{{12, 1}, {36, 3}, {38, 3}, {8, 0}, {0, 0}}) {
    auto indexBuffer = MakeBuffer();
    indexBuffer->Create(VertexBuffer::INDICES, VertexBuffer::STATIC_DRAW, size);
    indexBuffer->SubData(0, VertexBuffer::INDEX_START, size, indices);
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    Draw(*attributes, *indexBuffer);
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint drawn = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &drawn);
    glDeleteQueries(1, &query);
    EXPECT_EQ(drawn, triangles) << size << " bytes";
  }
}

TEST_P(VertexBufferGLTest, AttributesAreReadFromTheirOffsets) {
  // Positions after 16 bytes of something else, normals after them.
  std::vector<float> data(4, 0.0f);
  data.insert(data.end(), std::begin(kLeftHalf), std::end(kLeftHalf));
  for (int i = 0; i < 4; ++i) {
    data.insert(data.end(), {0.0f, 0.0f, 1.0f});
  }
  const int size = static_cast<int>(data.size() * sizeof(float));
  auto attributes = MakeBuffer();
  attributes->Create(VertexBuffer::ATTRIBUTES, VertexBuffer::STATIC_DRAW, size);
  attributes->SubData(16, VertexBuffer::POSITION, 48, data.data() + 4);
  attributes->SubData(64, VertexBuffer::NORMAL, 48, data.data() + 16);
  auto indices = MakeBuffer();
  indices->Create(VertexBuffer::INDICES, VertexBuffer::STATIC_DRAW, sizeof(kQuadIndices));
  indices->SubData(0, VertexBuffer::INDEX_START, sizeof(kQuadIndices), kQuadIndices);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 0, 0);
  Draw(*attributes, *indices);
  EXPECT_EQ(CountColour(kRed, 0, Width() / 2), Width() / 2 * Height());
  EXPECT_EQ(CountColour(kRed, Width() / 2, Width() / 2), 0);
}

TEST_P(VertexBufferGLTest, WritesOutsideTheBufferThrowAndChangeNothing) {
  auto buffer = MakeBuffer();
  buffer->Create(VertexBuffer::ATTRIBUTES, VertexBuffer::DYNAMIC_DRAW, 16);
  const unsigned char bytes[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  buffer->SubData(0, VertexBuffer::POSITION, 16, bytes);
  const std::vector<unsigned char> before = Contents(*buffer);
  ASSERT_EQ(before, std::vector<unsigned char>(bytes, bytes + 16));
  const struct {
    int offset, length;
    const void* source;
  } cases[] = {{8, 12, bytes}, {16, 1, bytes},  {0, 17, bytes},        {-1, 4, bytes},
               {0, -1, bytes}, {0, 4, nullptr}, {0x7FFFFFFF, 1, bytes}};
  for (const auto& c : cases) {
    EXPECT_THROW(buffer->SubData(c.offset, VertexBuffer::NORMAL, c.length, c.source), morvex::Exception)
        << c.offset << " + " << c.length;
    EXPECT_EQ(Contents(*buffer), before) << c.offset << " + " << c.length;
  }
  EXPECT_EQ(buffer->GetOffset(VertexBuffer::NORMAL), -1);
  try {
    buffer->SubData(8, VertexBuffer::NORMAL, 12, bytes);
  } catch (const morvex::Exception& error) {
    EXPECT_EQ(error.GetMessage(), "Vertex buffer write of 12 bytes at offset 8 does not fit its 16 bytes");
  }
  // Writes that end exactly at the end, or write nothing, are fine.
  buffer->SubData(12, VertexBuffer::NORMAL, 4, bytes);
  buffer->SubData(16, VertexBuffer::UVW, 0, nullptr);
  EXPECT_THROW(MakeBuffer()->Create(VertexBuffer::ATTRIBUTES, VertexBuffer::STATIC_DRAW, -4), morvex::Exception);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VertexBufferGLTest, ::testing::Values(Kind::Hardware, Kind::Software), KindName);

class BufferObjectTest : public RendererTest {};

TEST_F(BufferObjectTest, EachBufferWritesAndMapsItsOwnObject) {
  morvex::HardwareVertexBufferGL first;
  morvex::HardwareVertexBufferGL second;
  first.Create(VertexBuffer::ATTRIBUTES, VertexBuffer::STATIC_DRAW, 8);
  second.Create(VertexBuffer::ATTRIBUTES, VertexBuffer::STATIC_DRAW, 8);
  const unsigned char bytes[8] = {9, 8, 7, 6, 5, 4, 3, 2};
  first.SubData(0, VertexBuffer::POSITION, 8, bytes);
  const auto read = [](const morvex::HardwareVertexBufferGL& buffer) {
    std::vector<unsigned char> out(8);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.GetBufferName());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, 8, out.data());
    return out;
  };
  EXPECT_EQ(read(first), std::vector<unsigned char>(bytes, bytes + 8));
  EXPECT_EQ(read(second), std::vector<unsigned char>(8, 0));

  first.Bind();
  auto* mapped = static_cast<unsigned char*>(second.Map(VertexBuffer::WRITE_ONLY));
  ASSERT_NE(mapped, nullptr);
  mapped[3] = 42;
  first.Bind();
  EXPECT_TRUE(second.UnMap());
  EXPECT_EQ(read(second)[3], 42);
  EXPECT_EQ(read(first), std::vector<unsigned char>(bytes, bytes + 8));
}

TEST_F(BufferObjectTest, ObjectsAreDeletedWithTheBufferOrReplacedByANewCreate) {
  GLuint replaced = 0;
  GLuint last = 0;
  {
    morvex::HardwareVertexBufferGL buffer;
    EXPECT_EQ(buffer.GetBufferName(), 0u);
    buffer.Create(VertexBuffer::INDICES, VertexBuffer::STATIC_DRAW, 12);
    replaced = buffer.GetBufferName();
    EXPECT_TRUE(glIsBuffer(replaced));
    EXPECT_EQ(GetInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), static_cast<GLint>(replaced));
    buffer.Create(VertexBuffer::INDICES, VertexBuffer::STATIC_DRAW, 24);
    last = buffer.GetBufferName();
    EXPECT_FALSE(glIsBuffer(replaced));
    EXPECT_TRUE(glIsBuffer(last));
    const morvex::HardwareVertexBufferGL copy(buffer);
    EXPECT_EQ(copy.GetBufferName(), 0u);
    EXPECT_EQ(copy.GetSize(), 24);
  }
  EXPECT_FALSE(glIsBuffer(last));
}

TEST_F(BufferObjectTest, TextureCoordinatesUseTheLastPresentSetAndClientStateFollowsTheOffsets) {
  morvex::HardwareVertexBufferGL buffer;
  buffer.Create(VertexBuffer::ATTRIBUTES, VertexBuffer::STATIC_DRAW, 64);
  const float zeros[16] = {};
  buffer.SubData(0, VertexBuffer::POSITION, 16, zeros);
  buffer.SubData(16, VertexBuffer::UVW, 16, zeros);
  buffer.SubData(40, VertexBuffer::UVW3, 16, zeros);
  glEnableClientState(GL_NORMAL_ARRAY);
  buffer.EnableClientState();
  EXPECT_TRUE(IsEnabled(GL_VERTEX_ARRAY));
  EXPECT_FALSE(IsEnabled(GL_NORMAL_ARRAY));
  EXPECT_TRUE(IsEnabled(GL_TEXTURE_COORD_ARRAY));
  buffer.Render(*renderer);
  void* pointer = nullptr;
  glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &pointer);
  EXPECT_EQ(reinterpret_cast<intptr_t>(pointer), 40);
  buffer.DisableClientState();
  EXPECT_EQ(GetInteger(GL_ARRAY_BUFFER_BINDING), 0);
  EXPECT_EQ(GetInteger(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
  EXPECT_TRUE(IsEnabled(GL_VERTEX_ARRAY));
}

class ClientMemoryTest : public RendererTest {};

TEST_F(ClientMemoryTest, SubDataEnablesOneAttributeArrayAndNoIndexArray) {
  morvex::SoftwareVertexBufferGL attributes;
  attributes.Create(VertexBuffer::ATTRIBUTES, VertexBuffer::STATIC_DRAW, 96);
  const float zeros[24] = {};
  attributes.SubData(0, VertexBuffer::POSITION, 48, zeros);
  attributes.SubData(48, VertexBuffer::NORMAL, 48, zeros);
  EXPECT_TRUE(IsEnabled(GL_VERTEX_ARRAY));
  EXPECT_FALSE(IsEnabled(GL_NORMAL_ARRAY));
  morvex::SoftwareVertexBufferGL indices;
  indices.Create(VertexBuffer::INDICES, VertexBuffer::STATIC_DRAW, 24);
  indices.SubData(0, VertexBuffer::INDEX_START, 24, kQuadIndices);
  EXPECT_FALSE(IsEnabled(GL_INDEX_ARRAY));

  attributes.EnableClientState();
  EXPECT_TRUE(IsEnabled(GL_NORMAL_ARRAY));
  EXPECT_FALSE(IsEnabled(GL_TEXTURE_COORD_ARRAY));
  attributes.DisableClientState();
  EXPECT_FALSE(IsEnabled(GL_VERTEX_ARRAY));
  EXPECT_FALSE(IsEnabled(GL_NORMAL_ARRAY));
}

TEST_F(ClientMemoryTest, MapGivesTheBlockWhateverTheAccessAndWhatIsWrittenThereIsDrawn) {
  morvex::SoftwareVertexBufferGL attributes;
  attributes.Create(VertexBuffer::ATTRIBUTES, VertexBuffer::STATIC_DRAW, sizeof(kLeftHalf));
  attributes.SubData(0, VertexBuffer::POSITION, 0, nullptr);
  void* block = attributes.Map(VertexBuffer::READ_ONLY);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(attributes.Map(VertexBuffer::WRITE_ONLY), block);
  EXPECT_EQ(attributes.Map(VertexBuffer::READ_WRITE), block);
  std::memcpy(block, kLeftHalf, sizeof(kLeftHalf));
  EXPECT_FALSE(attributes.UnMap());
  morvex::SoftwareVertexBufferGL indices;
  indices.Create(VertexBuffer::INDICES, VertexBuffer::STATIC_DRAW, sizeof(kQuadIndices));
  indices.SubData(0, VertexBuffer::INDEX_START, sizeof(kQuadIndices), kQuadIndices);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 0, 0);
  attributes.EnableClientState();
  attributes.Render(*renderer);
  indices.Render(*renderer);
  EXPECT_EQ(CountPixelsIn(0, 0, Width() / 2, Height(), kRed), Width() / 2 * Height());

  // A copy has no block of its own: it draws nothing and takes no data.
  glClear(GL_COLOR_BUFFER_BIT);
  morvex::SoftwareVertexBufferGL copy(indices);
  EXPECT_EQ(copy.GetData(), nullptr);
  EXPECT_EQ(copy.GetSize(), indices.GetSize());
  copy.Render(*renderer);
  copy.RenderInstance(*renderer);
  EXPECT_EQ(CountPixels(kRed), 0);
  EXPECT_THROW(copy.SubData(0, VertexBuffer::INDEX_START, 4, kQuadIndices), morvex::Exception);
  attributes.DisableClientState();
}

}  // namespace
}  // namespace morvexgltest
