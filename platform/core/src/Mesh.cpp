#include <morvex/Mesh.h>

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/IRenderer.h>
#include <morvex/SDK.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>

namespace morvex {

namespace {

const char* const kSourceFile = "platform/core/Mesh";

void Fail(int line, const std::string& message) { throw Exception(kSourceFile, line, message); }

// Which attributes the union of the vertices' masks asks for, with their float counts, in
// layout order. Positions are always laid out: every vertex has one, whatever its mask says.
struct Attribute {
  VertexBuffer::OffsetType type;
  int components;
  bool present;
};

}  // namespace

namespace {
// Meshes holding buffers that a renderer made. Never destroyed: meshes released during
// static destruction still leave it safely.
std::unordered_set<Mesh*>& MeshesWithRendererBuffers() {
  static auto* meshes = new std::unordered_set<Mesh*>();
  return *meshes;
}
}  // namespace

Mesh::Mesh() = default;

Mesh::Mesh(const Mesh& o)
    : RCObject(o),
      name_(o.name_),
      vertices_(o.vertices_),
      faces_(o.faces_),
      serializable_(o.serializable_),
      static_(o.static_) {}

Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  RCObject::operator=(o);
  name_ = o.name_;
  vertices_ = o.vertices_;
  faces_ = o.faces_;
  serializable_ = o.serializable_;
  static_ = o.static_;
  Changed();
  return *this;
}

Mesh::~Mesh() { DropRendererBuffers(); }

void Mesh::SetName(const std::string& name) { name_ = name; }
const std::string& Mesh::GetName() const { return name_; }

void Mesh::Attach(const Vertex& vertex) {
  vertices_.push_back(vertex);
  Changed();
}

void Mesh::Attach(const Face& face) {
  faces_.push_back(face);
  Changed();
}

void Mesh::Changed() {
  ++changes_;
  compiled_ = false;
  laidOut_ = false;
  boundsValid_ = false;
  DropRendererBuffers();
}

void Mesh::CheckFaces() const {
  const unsigned count = static_cast<unsigned>(vertices_.size());
  for (size_t i = 0; i < faces_.size(); ++i)
    for (int corner = 0; corner < 3; ++corner)
      if (faces_[i][corner] >= count)
        Fail(__LINE__, "Mesh \"" + name_ + "\": face " + std::to_string(i) + " uses vertex " +
                           std::to_string(faces_[i][corner]) + " but the mesh has " + std::to_string(count) +
                           " vertices");
}

void Mesh::LayOut() const {
  if (laidOut_ && attributes_ && indices_) return;

  VertexType mask = 0;
  for (const Vertex& v : vertices_) mask |= v.Type();
  const Attribute attributes[] = {
      {VertexBuffer::POSITION, 3, !vertices_.empty()}, {VertexBuffer::NORMAL, 3, (mask & 2) != 0},
      {VertexBuffer::COLOUR, 3, (mask & 4) != 0},      {VertexBuffer::UVW, 2, (mask & 8) != 0},
      {VertexBuffer::UVW2, 2, (mask & 16) != 0},       {VertexBuffer::UVW3, 2, (mask & 32) != 0}};

  const int n = static_cast<int>(vertices_.size());
  int size = 0;
  for (const Attribute& a : attributes)
    if (a.present) size += a.components * n * static_cast<int>(sizeof(float));

  RCPtr<MemoryVertexBuffer> attributeBuffer(new MemoryVertexBuffer);
  attributeBuffer->Create(VertexBuffer::ATTRIBUTES, static_ ? VertexBuffer::STATIC_DRAW : VertexBuffer::DYNAMIC_DRAW,
                          size);
  std::vector<float> planar;
  int offset = 0;
  for (const Attribute& a : attributes) {
    if (!a.present) continue;
    planar.clear();
    for (const Vertex& v : vertices_) {
      const Vector3* value = nullptr;
      switch (a.type) {
        case VertexBuffer::POSITION:
          value = &v.Position();
          break;
        case VertexBuffer::NORMAL:
          value = &v.Normal();
          break;
        case VertexBuffer::COLOUR:
          value = &v.Colour();
          break;
        case VertexBuffer::UVW:
          value = &v.UVW();
          break;
        case VertexBuffer::UVW2:
          value = &v.UVW2();
          break;
        default:
          value = &v.UVW3();
          break;
      }
      for (int c = 0; c < a.components; ++c) planar.push_back((*value)[c]);
    }
    const int bytes = static_cast<int>(planar.size() * sizeof(float));
    attributeBuffer->SubData(offset, a.type, bytes, planar.data());
    offset += bytes;
  }

  std::vector<uint32_t> triangles;
  triangles.reserve(faces_.size() * 3);
  for (const Face& f : faces_)
    for (int corner = 0; corner < 3; ++corner) triangles.push_back(f[corner]);
  const int indexBytes = static_cast<int>(triangles.size() * sizeof(uint32_t));
  RCPtr<MemoryVertexBuffer> indexBuffer(new MemoryVertexBuffer);
  indexBuffer->Create(VertexBuffer::INDICES, static_ ? VertexBuffer::STATIC_DRAW : VertexBuffer::DYNAMIC_DRAW,
                      indexBytes);
  indexBuffer->SubData(0, VertexBuffer::INDEX_START, indexBytes, triangles.data());

  attributes_ = attributeBuffer.get();
  indices_ = indexBuffer.get();
  laidOut_ = true;
}

void Mesh::UpdateBounds() {
  if (boundsValid_) return;
  if (vertices_.empty()) {
    bounds_.SetBoundingBox(BoundingBox());
    bounds_.SetBoundingSphere(BoundingSphere());
  } else {
    Vector3 min = vertices_.front().Position(), max = min;
    for (const Vertex& v : vertices_) {
      min = glm::min(min, v.Position());
      max = glm::max(max, v.Position());
    }
    const Vector3 centre = (min + max) * 0.5f;
    float radius = 0.0f;
    for (const Vertex& v : vertices_) radius = std::max(radius, glm::length(v.Position() - centre));
    bounds_.SetBoundingBox(min, max);
    bounds_.SetBoundingSphere(centre, radius);
  }
  boundsValid_ = true;
}

void Mesh::Compile(bool isStatic, bool makeRendererBuffers) {
  CheckFaces();
  if (static_ != isStatic) {
    static_ = isStatic;
    laidOut_ = false;
    DropRendererBuffers();
  }
  LayOut();
  UpdateBounds();
  compiled_ = true;
  if (makeRendererBuffers) MakeRendererBuffers(SDK::GetInstance().GetRenderer());
}

bool Mesh::IsCompiled() const { return compiled_; }

VertexIterator Mesh::GetVertexIterator() const {
  LayOut();
  return VertexIterator(*attributes_);
}

FaceIterator Mesh::GetFaceIterator() const {
  LayOut();
  return FaceIterator(*indices_);
}

BoundedObject& Mesh::GetBoundedObject() {
  UpdateBounds();
  return bounds_;
}

void Mesh::SetIsSerializable(bool serializable) { serializable_ = serializable; }
bool Mesh::GetIsSerializable() const { return serializable_; }

void Mesh::Serialize(Archive& archive) {
  if (!archive.IsLoading()) {
    archive.WriteString(name_);
    archive.WriteInt32(static_cast<int32_t>(vertices_.size()));
    for (const Vertex& v : vertices_) {
      archive.WriteByte(v.Type());
      archive.WriteVector3(v.Position());
      archive.WriteVector3(v.Normal());
      archive.WriteVector3(v.Colour());
      archive.WriteVector3(v.UVW());
      archive.WriteVector3(v.UVW2());
      archive.WriteVector3(v.UVW3());
    }
    archive.WriteInt32(static_cast<int32_t>(faces_.size()));
    for (const Face& f : faces_)
      for (int corner = 0; corner < 3; ++corner) archive.WriteUInt32(f[corner]);
    return;
  }

  // Read into locals and check before replacing anything, so a bad record leaves the mesh intact.
  std::string name = name_;
  archive.ReadString(name);
  int32_t vertexCount = 0;
  archive.ReadInt32(vertexCount);
  if (vertexCount < 0) Fail(__LINE__, "Mesh record has a negative vertex count " + std::to_string(vertexCount));
  std::vector<Vertex> vertices;
  for (int32_t i = 0; i < vertexCount; ++i) {
    Vertex v;
    uint8_t type = 0;
    archive.ReadByte(type);
    v.Type(type);
    archive.ReadVector3(v.Position());
    archive.ReadVector3(v.Normal());
    archive.ReadVector3(v.Colour());
    archive.ReadVector3(v.UVW());
    archive.ReadVector3(v.UVW2());
    archive.ReadVector3(v.UVW3());
    vertices.push_back(v);
  }
  int32_t faceCount = 0;
  archive.ReadInt32(faceCount);
  if (faceCount < 0) Fail(__LINE__, "Mesh record has a negative face count " + std::to_string(faceCount));
  std::vector<Face> faces;
  for (int32_t i = 0; i < faceCount; ++i) {
    uint32_t index[3];
    for (uint32_t& corner : index) {
      archive.ReadUInt32(corner);
      if (corner >= static_cast<uint32_t>(vertexCount))
        Fail(__LINE__, "Mesh record \"" + name + "\": face " + std::to_string(i) + " uses vertex " +
                           std::to_string(corner) + " of " + std::to_string(vertexCount));
    }
    faces.emplace_back(index[0], index[1], index[2]);
  }
  name_ = name;
  vertices_.swap(vertices);
  faces_.swap(faces);
  Changed();
}

void Mesh::MakeRendererBuffers(IRenderer& renderer) {
  DropRendererBuffers();
  LayOut();
  const VertexBuffer::Usage usage = static_ ? VertexBuffer::STATIC_DRAW : VertexBuffer::DYNAMIC_DRAW;

  RCPtr<VertexBuffer> attributes(renderer.CreateVertexBuffer());
  if (!attributes) Fail(__LINE__, "Mesh \"" + name_ + "\": the renderer made no vertex buffer");
  attributes->Create(VertexBuffer::ATTRIBUTES, usage, attributes_->GetSize());
  const unsigned char* data = attributes_->GetData().data();
  for (int type = 0; type < VertexBuffer::OffsetCount; ++type) {
    const auto offsetType = static_cast<VertexBuffer::OffsetType>(type);
    const int offset = attributes_->GetOffset(offsetType);
    if (offset < 0) continue;
    attributes->SubData(offset, offsetType, attributes_->SizeAtOffset(offsetType), data + offset);
  }

  RCPtr<VertexBuffer> indices(renderer.CreateVertexBuffer());
  if (!indices) Fail(__LINE__, "Mesh \"" + name_ + "\": the renderer made no vertex buffer");
  indices->Create(VertexBuffer::INDICES, usage, indices_->GetSize());
  indices->SubData(0, VertexBuffer::INDEX_START, indices_->GetSize(), indices_->GetData().data());

  rendererAttributes_ = attributes.get();
  rendererIndices_ = indices.get();
  bufferRenderer_ = &renderer;
  MeshesWithRendererBuffers().insert(this);
}

void Mesh::DropRendererBuffers() {
  rendererAttributes_ = nullptr;
  rendererIndices_ = nullptr;
  bufferRenderer_ = nullptr;
  MeshesWithRendererBuffers().erase(this);
}

void Mesh::ReleaseRendererBuffers(const IRenderer& renderer) {
  std::vector<Mesh*> holders;
  for (Mesh* mesh : MeshesWithRendererBuffers())
    if (mesh->bufferRenderer_ == &renderer) holders.push_back(mesh);
  for (Mesh* mesh : holders) mesh->DropRendererBuffers();
}

void Mesh::Render(IRenderer& renderer) {
  if (vertices_.empty() || faces_.empty()) return;
  if (!compiled_) Compile(static_, false);
  if (!rendererAttributes_ || bufferRenderer_ != &renderer) MakeRendererBuffers(renderer);
  rendererAttributes_->Bind();
  rendererAttributes_->EnableClientState();
  rendererAttributes_->Render(renderer);
  rendererIndices_->Render(renderer);
  rendererAttributes_->DisableClientState();
}

void Mesh::Bind() {
  if (!rendererAttributes_) return;
  rendererAttributes_->Bind();
  rendererAttributes_->EnableClientState();
}

void Mesh::Unbind() {
  if (rendererAttributes_) rendererAttributes_->DisableClientState();
}

void Mesh::RenderInstance(IRenderer& renderer) {
  if (rendererIndices_ && bufferRenderer_ == &renderer) rendererIndices_->RenderInstance(renderer);
}

bool Mesh::LineTest(const Vector3& from, const Vector3& to, Vector3& hit) {
  const unsigned count = static_cast<unsigned>(vertices_.size());
  float nearest = std::numeric_limits<float>::max();
  bool found = false;
  for (const Face& f : faces_) {
    if (f[0] >= count || f[1] >= count || f[2] >= count) continue;
    float t, u, v;
    if (Face::LineTest(from, to, vertices_[f[0]].Position(), vertices_[f[1]].Position(), vertices_[f[2]].Position(), t,
                       u, v) &&
        t < nearest) {
      nearest = t;
      found = true;
    }
  }
  if (found) hit = from + (to - from) * nearest;
  return found;
}

int Mesh::GetVertexCount() const { return static_cast<int>(vertices_.size()); }
int Mesh::GetFaceCount() const { return static_cast<int>(faces_.size()); }

void Mesh::Clear() {
  vertices_.clear();
  faces_.clear();
  Changed();
}

}  // namespace morvex
