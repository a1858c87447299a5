#include <Landscape/Terrain.h>

#include "TerrainGrid.h"
#include "TerrainHeightShortcut.h"
#include "TerrainSamples.h"

#include <morvex/Archive.h>
#include <morvex/Exception.h>
#include <morvex/Face.h>
#include <morvex/IODevice.h>
#include <morvex/Material.h>
#include <morvex/Mesh.h>
#include <morvex/MeshManager.h>
#include <morvex/Property.h>
#include <morvex/SDK.h>
#include <morvex/Slot.h>
#include <morvex/Vertex.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <limits>

namespace morvex {

namespace {

const char* const kSourceFile = "plugins/Terrain/Terrain";

// One sample of a raw height file, normalised to 0..1.
float DecodeSample(const unsigned char* bytes, int sampleSize) {
  switch (sampleSize) {
    case 1:
      return static_cast<float>(bytes[0]) / 255.0f;
    case 2:
      return static_cast<float>(bytes[0] | (bytes[1] << 8)) / 65535.0f;
    default: {
      const uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                             (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
      return static_cast<float>(value) * (1.0f / 4294967296.0f);
    }
  }
}

std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

// Bit pattern 0x00800000; a constant, so other modules' static objects may read it.
const float Terrain::InvalidHeight = std::numeric_limits<float>::min();

Terrain::Terrain(AbstractSceneItemFactory& factory)
    : PickableSceneItem(factory),
      samples_(std::make_unique<TerrainSamples>()),
      shortcut_(std::make_unique<TerrainHeightShortcut>()) {}

Terrain::~Terrain() {
  if (pendingMesh_) pendingMesh_->Release();
  if (mesh_) mesh_->Release();
}

Terrain& Terrain::operator=(const Terrain& other) {
  if (&other == this) return *this;
  PickableSceneItem::operator=(other);
  filename_ = other.filename_;
  width_ = other.width_;
  height_ = other.height_;
  bitsPerPixel_ = other.bitsPerPixel_;
  heightScale_ = other.heightScale_;
  blockScale_ = other.blockScale_;
  // Without this a clone would keep showing nothing (or its old grid)
  // until someone touched a parameter.
  flags_ |= ReloadNeeded;
  return *this;
}

SceneItem& Terrain::operator=(const SceneItem& other) {
  const Terrain* terrain = dynamic_cast<const Terrain*>(&other);
  if (terrain && terrain != this) *this = *terrain;
  return *this;
}

const std::string& Terrain::GetFilename() const { return filename_; }

void Terrain::SetFilename(const std::string& filename) {
  if (&filename != &filename_) filename_ = filename;
  flags_ |= ReloadNeeded;
}

int Terrain::GetBitsPerPixel() const { return bitsPerPixel_; }

void Terrain::SetBitsPerPixel(int bits) {
  bitsPerPixel_ = bits;
  flags_ |= ReloadNeeded;
}

void Terrain::SetWidth(int width) {
  width_ = width;
  flags_ |= ReloadNeeded;
}

int Terrain::GetWidth() const { return width_; }

void Terrain::SetHeight(int height) {
  height_ = height;
  flags_ |= ReloadNeeded;
}

int Terrain::GetHeight() const { return height_; }

void Terrain::SetHeightScale(float scale) {
  heightScale_ = scale;
  flags_ |= ReloadNeeded;
}

float Terrain::GetHeightScale() const { return heightScale_; }

void Terrain::SetBlockScale(float scale) {
  blockScale_ = scale;
  flags_ |= ReloadNeeded;
}

float Terrain::GetBlockScale() const { return blockScale_; }

void Terrain::SetCachesMesh(bool caches) {
  if (caches) {
    flags_ |= CacheMesh;
  } else {
    flags_ &= static_cast<uint8_t>(~CacheMesh);
  }
}

void Terrain::Fail(const std::string& message) const {
  const std::string& name = GetInstanceName();
  MORVEX_THROW((name.empty() ? "Terrain" : "Terrain \"" + name + "\"") + ": " + message);
}

void Terrain::CheckGridParameters() const {
  if (width_ < 2 || height_ < 2) {
    Fail("a grid of " + std::to_string(width_) + " x " + std::to_string(height_) +
         " samples is too small; width and height must be at least 2");
  }
  if (!(std::isfinite(blockScale_) && blockScale_ > 0.0f)) {
    Fail("block scale " + FloatText(blockScale_) + " is not a positive number");
  }
  if (!std::isfinite(heightScale_)) Fail("height scale " + FloatText(heightScale_) + " is not a number");
  // Faces index vertices with 32-bit numbers.
  if (static_cast<unsigned long long>(width_) * static_cast<unsigned long long>(height_) > 0xFFFFFFFFull) {
    Fail("a grid of " + std::to_string(width_) + " x " + std::to_string(height_) + " samples is too large");
  }
}

// The name says how the grid was made, so two terrains share a cached mesh
// only when they would build the same one.
std::string Terrain::CachedMeshName() const {
  return "Terrain_" + filename_ + " (" + std::to_string(width_) + "x" + std::to_string(height_) + ", " +
         std::to_string(bitsPerPixel_) + " bits, height " + FloatText(heightScale_) + ", block " +
         FloatText(blockScale_) + ")";
}

void Terrain::Load() {
  if (filename_.empty()) return;
  // The grid says how many bytes the file holds: no more is read.
  CheckGridParameters();
  File file(filename_);
  file.SetMaximumSize(static_cast<long long>(width_) * height_ * std::max(1, bitsPerPixel_ / 8));
  if (!file.Open(IODevice::ReadOnly)) {
    Fail("cannot read the height file \"" + filename_ + "\": " + file.GetErrorString());
  }
  LoadBuffer(file, CachedMeshName());
}

// A grid made from data handed in is not the file's grid, so it gets no name
// that a scene or another terrain could take for the file's.
void Terrain::Load(const Buffer& buffer) { LoadBuffer(buffer, ""); }

void Terrain::LoadBuffer(const Buffer& buffer, const std::string& meshName) {
  CheckGridParameters();
  const int sampleSize = bitsPerPixel_ / 8;
  if (sampleSize != 1 && sampleSize != 2 && sampleSize != 4) {
    Fail("a bit depth of " + std::to_string(bitsPerPixel_) + " is not supported; use 8, 16 or 32");
  }
  const long long needed = static_cast<long long>(width_) * height_ * sampleSize;
  if (needed != buffer.Size()) {
    const std::string source = meshName.empty() ? "the height buffer" : "the height file \"" + filename_ + "\"";
    Fail(source + " holds " + std::to_string(buffer.Size()) + " bytes, but " + std::to_string(width_) + " x " +
         std::to_string(height_) + " samples of " + std::to_string(sampleSize) + " byte" +
         (sampleSize == 1 ? "" : "s") + " need " + std::to_string(needed));
  }
  const unsigned char* bytes = buffer.GetData();
  const int width = width_;
  BuildGrid(
      [bytes, width, sampleSize](int row, int column) {
        return DecodeSample(bytes + (static_cast<long long>(row) * width + column) * sampleSize, sampleSize);
      },
      meshName);
}

void Terrain::Load(const std::vector<std::vector<float>>& rows) {
  CheckGridParameters();
  if (rows.size() < static_cast<size_t>(height_)) {
    Fail("the height array has " + std::to_string(rows.size()) + " rows, the grid needs " + std::to_string(height_));
  }
  for (int r = 0; r < height_; ++r) {
    if (rows[r].size() < static_cast<size_t>(width_)) {
      Fail("row " + std::to_string(r) + " of the height array has " + std::to_string(rows[r].size()) +
           " values, the grid needs " + std::to_string(width_));
    }
  }
  BuildGrid([&rows](int row, int column) { return rows[row][column]; }, "");
}

template <class SampleAt>
void Terrain::BuildGrid(SampleAt sampleAt, const std::string& meshName) {
  Mesh* mesh = new Mesh();
  mesh->AddRef();
  try {
    FillGrid(*mesh, sampleAt);
  } catch (...) {
    mesh->Release();
    throw;
  }
  if (!meshName.empty()) mesh->SetName(meshName);

  if (pendingMesh_) pendingMesh_->Release();
  pendingMesh_ = mesh;
  pendingGrid_ = Grid{width_, height_, blockScale_};
  // The next query must make it current first.
  shortcut_->Disarm();
  flags_ &= static_cast<uint8_t>(~ReloadNeeded);
}

template <class SampleAt>
void Terrain::FillGrid(Mesh& mesh, SampleAt sampleAt) const {
  const int w = width_, h = height_;
  const float bs = blockScale_, hs = heightScale_;
  const float spanX = static_cast<float>(w - 1) * bs, halfX = spanX * 0.5f;
  const float spanZ = static_cast<float>(h - 1) * bs, halfZ = spanZ * 0.5f;
  Vertex vertex;
  vertex.Type(VTX_XYZ_UVW);
  for (int r = 0; r < h; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(h - 1);
    for (int c = 0; c < w; ++c) {
      const float u = static_cast<float>(c) / static_cast<float>(w - 1);
      vertex.Position(Vector3(u * spanX - halfX, sampleAt(r, c) * hs, v * spanZ - halfZ));
      vertex.UVW(Vector3(u, v, 0.0f));
      mesh.Attach(vertex);
    }
  }
  Face face;
  const unsigned uw = static_cast<unsigned>(w);
  for (int r = 0; r < h - 1; ++r) {
    for (int c = 0; c < w - 1; ++c) {
      const unsigned e = static_cast<unsigned>(r) * uw + static_cast<unsigned>(c);
      face.Init(e, e + uw + 1, e + 1);
      mesh.Attach(face);
      face.Init(e, e + uw, e + uw + 1);
      mesh.Attach(face);
    }
  }
}

void Terrain::UpdateMesh() {
  if (!pendingMesh_ || pendingMesh_->IsCompiled()) return;
  if (mesh_ != pendingMesh_) {
    pendingMesh_->AddRef();
    if (mesh_) mesh_->Release();
    mesh_ = pendingMesh_;
    grid_ = pendingGrid_;
    ForgetSamples();
  }
  mesh_->Compile(true, SDK::GetInstance().GetSceneSettings().useRendererBuffers);
  // An unnamed mesh could never be found again, so registering it would
  // only pile up entries.
  if ((flags_ & CacheMesh) && !mesh_->GetName().empty()) MeshManager::GetInstance().Add(mesh_);
  pendingMesh_->Release();
  pendingMesh_ = nullptr;
}

Mesh* Terrain::GetMesh() const {
  Terrain* self = const_cast<Terrain*>(this);
  self->UpdateMesh();
  return self->mesh_;
}

BoundedObject* Terrain::GetBoundedObject() {
  Mesh* mesh = GetMesh();
  return mesh ? &mesh->GetBoundedObject() : nullptr;
}

void Terrain::RenderPickable(double, IRenderer& renderer, bool) {
  if ((flags_ & ReloadNeeded) && !filename_.empty()) {
    try {
      Load();
    } catch (const std::exception& e) {
      // A draw cannot throw through the frame; report once and wait
      // for a parameter change instead of re-reading every frame.
      flags_ &= static_cast<uint8_t>(~ReloadNeeded);
      std::cerr << e.what() << '\n';
    }
  }
  if (Mesh* mesh = GetMesh()) mesh->Render(renderer);
}

void Terrain::ExtendPropertyMap() {
  PickableSceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new FilePathProperty("Data", FilePathProperty::GetterDelegate(this, &Terrain::GetFilename),
                                              FilePathProperty::SetterDelegate(this, &Terrain::SetFilename),
                                              "Heightmaps (*.raw)"));
  properties_->push_back(new TypedProperty<int>("Width", Delegate0<int>(this, &HeightMap::GetWidth),
                                                Delegate1<int, void>(this, &HeightMap::SetWidth)));
  properties_->push_back(new TypedProperty<int>("Height", Delegate0<int>(this, &HeightMap::GetHeight),
                                                Delegate1<int, void>(this, &HeightMap::SetHeight)));
  properties_->push_back(new TypedProperty<int>("BitDepth", Delegate0<int>(this, &Terrain::GetBitsPerPixel),
                                                Delegate1<int, void>(this, &Terrain::SetBitsPerPixel)));
  properties_->push_back(new TypedProperty<float>("HeightScale", Delegate0<float>(this, &HeightMap::GetHeightScale),
                                                  Delegate1<float, void>(this, &HeightMap::SetHeightScale)));
  properties_->push_back(new TypedProperty<float>("BlockScale", Delegate0<float>(this, &HeightMap::GetBlockScale),
                                                  Delegate1<float, void>(this, &HeightMap::SetBlockScale)));
  properties_->push_back(new SceneItemDerivedProperty<Material>(
      "Material", SceneItemType::Material, "{9281AEBB-E2CF-4adf-AB4B-60187B395414}",
      Delegate0<Material*>(this, &PickableSceneItem::GetMaterial),
      Delegate1<Material*, void>(this, &PickableSceneItem::SetMaterial)));
}

void Terrain::ExtendSignalMap() { PickableSceneItem::ExtendSignalMap(); }

void Terrain::ExtendSlotMap() {
  PickableSceneItem::ExtendSlotMap();
  if (!slots_) return;
  slots_->push_back(new VoidSlotForSceneItem(
      this, "Load", VoidSlotForSceneItem::SlotDelegate(this, static_cast<void (Terrain::*)()>(&Terrain::Load)), false));
}

void Terrain::Serialize(Archive& archive) {
  PickableSceneItem::Serialize(archive);
  std::string filename = filename_;
  int32_t bits = bitsPerPixel_, width = width_, height = height_;
  float heightScale = heightScale_, blockScale = blockScale_;
  // A grid waiting to be rebuilt no longer matches the parameters saved
  // beside it, so the loaded terrain reads its file instead.
  std::string meshName;
  if (!archive.IsLoading() && mesh_ && !(flags_ & ReloadNeeded)) meshName = mesh_->GetName();
  archive.Transfer(filename);
  archive.Transfer(bits);
  archive.Transfer(width);
  archive.Transfer(height);
  archive.Transfer(heightScale);
  archive.Transfer(blockScale);
  archive.Transfer(meshName);
  if (!archive.IsLoading()) return;

  filename_ = filename;
  bitsPerPixel_ = bits;
  width_ = width;
  height_ = height;
  heightScale_ = heightScale;
  blockScale_ = blockScale;
  Mesh* cached = meshName.empty() ? nullptr : MeshManager::GetInstance().MeshWithName(meshName);
  if (cached && cached->GetVertexCount() == static_cast<long long>(width_) * height_) {
    cached->AddRef();
    if (mesh_) mesh_->Release();
    mesh_ = cached;
    grid_ = Grid{width_, height_, blockScale_};
    ForgetSamples();
    flags_ &= static_cast<uint8_t>(~ReloadNeeded);
  } else if (!filename_.empty()) {
    // Also when the saved mesh is not registered (a fresh process): the
    // file rebuilds it rather than leaving the terrain empty.
    flags_ |= ReloadNeeded;
  }
}

void Terrain::ForgetSamples() {
  samplesValid_ = false;
  shortcut_->Disarm();
}

const TerrainSamples* Terrain::QuerySamples() const {
  const Mesh* mesh = pendingMesh_ ? GetMesh() : mesh_;
  if (!mesh || !mesh->IsCompiled()) return nullptr;
  if (mesh->GetVertices().size() != static_cast<size_t>(grid_.width) * static_cast<size_t>(grid_.height)) {
    return nullptr;
  }
  if (!samplesValid_ || samplesMeshChanges_ != mesh->GetChangeCount()) {
    shortcut_->Disarm();
    samples_->Build(mesh->GetVertices(), grid_.width, grid_.height, grid_.blockScale);
    samplesValid_ = true;
    samplesMeshChanges_ = mesh->GetChangeCount();
  }
  return samples_.get();
}

void Terrain::OnTransformChanged() {
  rotationChecked_ = false;
  shortcut_->Disarm();
  PickableSceneItem::OnTransformChanged();
}

// The hot path of the foliage and the camera: one test, then the grid.
float Terrain::GetHeightAt(const Vector3& point) const {
  const TerrainHeightShortcut& shortcut = *shortcut_;
  if (shortcut.Holds()) return shortcut.HeightAt(point, InvalidHeight);
  return HeightThroughWorldMatrices(point);
}

float Terrain::HeightThroughWorldMatrices(const Vector3& point) const {
  const TerrainSamples* samples = QuerySamples();
  if (!samples) return InvalidHeight;
  const Matrix4& inverse = GetWorldMatrixInverse();
  const Matrix4& world = GetWorldMatrix();
  if (!rotationChecked_) {
    // The terms that bring y or z into x, x or y into z, and x or z into y.
    rotates_ = !(inverse[1][0] == 0.0f && inverse[2][0] == 0.0f && inverse[0][2] == 0.0f && inverse[1][2] == 0.0f &&
                 world[0][1] == 0.0f && world[2][1] == 0.0f);
    rotationChecked_ = true;
  }
  if (!rotates_ && !pendingMesh_ && !samples->IsEmpty() && samples->Grid().IsUsable()) {
    shortcut_->Arm(*mesh_, samples->Grid(), world, inverse);
  }
  const Vector4 local = inverse * Vector4(point, 1.0f);
  Vector3 onGround;
  const bool onGrid = samples->IsEmpty()
                          ? TerrainGrid<MeshGridPoints>(MeshGridPoints{mesh_->GetVertices().data(), grid_.width},
                                                        grid_.width, grid_.height, grid_.blockScale)
                                .GroundAt(local.x, local.z, onGround)
                          : samples->Grid().GroundAt(local.x, local.z, onGround);
  if (!onGrid) return InvalidHeight;
  return (world * Vector4(onGround, 1.0f)).y;
}

void Terrain::AdjustPoint(Vector3& point) { point.y = GetHeightAt(point); }

bool Terrain::LineTest(const Vector3& from, const Vector3& to, Vector3& hit) {
  Mesh* mesh = GetMesh();
  if (!mesh) return false;
  const Matrix4& inverse = GetWorldMatrixInverse();
  const Vector3 localTo(inverse * Vector4(to, 1.0f));
  const Vector3 localFrom(inverse * Vector4(from, 1.0f));
  Vector3 localHit;
  bool found;
  const TerrainSamples* samples = QuerySamples();
  // The walk over the cells under the segment holds for grids whose points
  // lie within a cell of their places; any other mesh is still a mesh to test.
  if (samples && samples->Grid().IsUsable() && samples->LatticeOffset() <= 1.0) {
    found = samples->Grid().LineTest(localFrom, localTo, localHit);
  } else {
    found = mesh->LineTest(localFrom, localTo, localHit);
  }
  if (found) hit = Vector3(GetWorldMatrix() * Vector4(localHit, 1.0f));
  return found;
}

const std::string& Terrain::GetSurfaceName() const { return GetInstanceName(); }

Terrain* CastSceneItemToTerrain(SceneItem* item) { return static_cast<Terrain*>(item); }

}  // namespace morvex
