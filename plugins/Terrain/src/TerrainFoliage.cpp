#include <Landscape/TerrainFoliage.h>

#include <Landscape/Terrain.h>

#include <morvex/Archive.h>
#include <morvex/Billboard.h>
#include <morvex/BoundedObject.h>
#include <morvex/Exception.h>
#include <morvex/Material.h>
#include <morvex/MaterialManager.h>
#include <morvex/Mesh.h>
#include <morvex/Property.h>
#include <morvex/SDK.h>
#include <morvex/SceneSerialiser.h>
#include <morvex/Slot.h>

#include <cmath>
#include <iostream>
#include <random>
#include <string>

namespace morvex {

namespace {

const char* const kSourceFile = "TerrainFoliage.cpp";

const char* const kTerrainClsid = "{6ad841aa-026d-403e-8d24-180e6333a120}";
const char* const kMaterialClsid = "{9281AEBB-E2CF-4adf-AB4B-60187B395414}";
// One saved billboard: position x, y, z, width, height.
constexpr int kBillboardRecordSize = 5 * 4;
// A drawn point without ground is drawn again at most this many times; a
// terrain whose box holds no ground at all ends the fill.
constexpr int kDrawsPerBillboard = 64;

template <class T>
void Hold(T*& field, T* value) {
  if (value == field) return;
  if (value) value->AddRef();
  T* old = field;
  field = value;
  if (old) old->Release();
}

}  // namespace

struct TerrainFoliage::FoliageBillboard {
  FoliageBillboard(const Vector3& at, float w, float h, const Vector2& minUV, const Vector2& maxUV, Material* material)
      : position(at), width(w), height(h) {
    billboard = static_cast<Billboard*>(SDK::GetInstance().CreateSceneItem(SceneItemType::Billboard));
    billboard->AddRef();
    // The foliage saves the placements itself.
    if (Mesh* mesh = billboard->GetMesh()) mesh->SetIsSerializable(false);
    billboard->SetTransformPosition(position);
    billboard->SetHeight(height);
    billboard->SetWidth(width);
    billboard->SetMinUV(minUV);
    billboard->SetMaxUV(maxUV);
    billboard->SetMaterial(material);
  }
  ~FoliageBillboard() { billboard->Release(); }
  FoliageBillboard(const FoliageBillboard&) = delete;
  FoliageBillboard& operator=(const FoliageBillboard&) = delete;

  Vector3 position;
  float width;
  float height;
  Billboard* billboard;
};

TerrainFoliage::TerrainFoliage(AbstractSceneItemFactory& factory) : SceneItem(factory) {}

TerrainFoliage::~TerrainFoliage() {
  ClearBillboards();
  Hold(material_, static_cast<Material*>(nullptr));
  Hold(terrain_, static_cast<Terrain*>(nullptr));
}

TerrainFoliage& TerrainFoliage::operator=(const TerrainFoliage& other) {
  SceneItem::operator=(other);
  SetTerrain(other.terrain_);
  billboardCount_ = other.billboardCount_;
  billboardMinHeight_ = other.billboardMinHeight_;
  billboardMaxHeight_ = other.billboardMaxHeight_;
  SetBillboardMinUV(other.billboardMinUV_);
  SetBillboardMaxUV(other.billboardMaxUV_);
  SetMaterial(other.material_);
  return *this;
}

void TerrainFoliage::ClearBillboards() {
  std::vector<std::unique_ptr<FoliageBillboard>> dropped;
  dropped.swap(billboards_);
}

void TerrainFoliage::AddBillboard(const Vector3& position, float width, float height) {
  billboards_.push_back(
      std::make_unique<FoliageBillboard>(position, width, height, billboardMinUV_, billboardMaxUV_, material_));
}

void TerrainFoliage::Render(double time, IRenderer& renderer) {
  SceneItem::Render(time, renderer);
  if (!GetShouldRenderEmbeddedItems()) return;
  for (const auto& record : billboards_) record->billboard->Render(time, renderer);
}

bool TerrainFoliage::HasEmbeddedItems() const { return !billboards_.empty(); }
int TerrainFoliage::GetEmbeddedItemCount() const { return static_cast<int>(billboards_.size()); }

SceneItem* TerrainFoliage::GetEmbeddedItemAtIndex(int index) const {
  if (index < 0 || index >= GetEmbeddedItemCount()) return nullptr;
  return billboards_[index]->billboard;
}

bool TerrainFoliage::RendersEmbeddedItems() const { return true; }
bool TerrainFoliage::GetIsSceneManageable() const { return false; }

void TerrainFoliage::RandomFill() {
  ClearBillboards();
  if (!terrain_) return;
  BoundedObject* bounds = terrain_->GetBoundedObjectInWorld();
  if (!bounds) return;
  const Vector3 min = bounds->GetBoundingBox().GetMin();
  const Vector3 max = bounds->GetBoundingBox().GetMax();
  std::random_device entropy;
  std::mt19937 generator(entropy());
  if (billboardCount_ < 1) return;
  const float rangeX = max.x - min.x, rangeZ = max.z - min.z;
  const float rangeH = billboardMaxHeight_ - billboardMinHeight_;
  const auto uniform = [&generator] { return static_cast<float>(generator()) * 2.3283064365386963e-10f; };
  for (int placed = 0; placed < billboardCount_; ++placed) {
    bool onGround = false;
    Vector3 at;
    float size = 0.0f;
    for (int draw = 0; draw < kDrawsPerBillboard && !onGround; ++draw) {
      const float x = uniform() * rangeX + min.x;
      const float z = uniform() * rangeZ + min.z;
      size = uniform() * rangeH + billboardMinHeight_;
      const float ground = terrain_->GetHeightAt(Vector3(x, 0.0f, z));
      // No ground is exactly InvalidHeight; a tolerance would also take
      // ground at height 0 for none.
      onGround = ground != Terrain::InvalidHeight;
      at = Vector3(x, ground + size * 0.5f, z);
    }
    if (!onGround) {
      std::cerr << "TerrainFoliage '" << GetInstanceName() << "': the terrain has no ground under its box; " << placed
                << " of " << billboardCount_ << " billboards placed\n";
      return;
    }
    AddBillboard(at, size, size);
    onEmbeddedItemAdded_.Emit(*billboards_.back()->billboard);
  }
}

Terrain* TerrainFoliage::GetTerrain() const { return terrain_; }
void TerrainFoliage::SetTerrain(Terrain* terrain) { Hold(terrain_, terrain); }
int TerrainFoliage::GetBillboardCount() const { return billboardCount_; }
void TerrainFoliage::SetBillboardCount(int count) { billboardCount_ = count; }
float TerrainFoliage::GetBillboardMinHeight() const { return billboardMinHeight_; }
void TerrainFoliage::SetBillboardMinHeight(float height) { billboardMinHeight_ = height; }
float TerrainFoliage::GetBillboardMaxHeight() const { return billboardMaxHeight_; }
void TerrainFoliage::SetBillboardMaxHeight(float height) { billboardMaxHeight_ = height; }
const Vector2& TerrainFoliage::GetBillboardMinUV() const { return billboardMinUV_; }
const Vector2& TerrainFoliage::GetBillboardMaxUV() const { return billboardMaxUV_; }
Material* TerrainFoliage::GetMaterial() const { return material_; }

void TerrainFoliage::SetBillboardMinUV(const Vector2& uv) {
  billboardMinUV_ = uv;
  for (const auto& record : billboards_) record->billboard->SetMinUV(uv);
}

void TerrainFoliage::SetBillboardMaxUV(const Vector2& uv) {
  billboardMaxUV_ = uv;
  for (const auto& record : billboards_) record->billboard->SetMaxUV(uv);
}

void TerrainFoliage::SetMaterial(Material* material) {
  Hold(material_, material);
  for (const auto& record : billboards_) record->billboard->SetMaterial(material_);
}

void TerrainFoliage::ExtendPropertyMap() {
  if (!properties_) return;
  properties_->push_back(new SceneItemDerivedProperty<Terrain>(
      "Terrain", SceneItemType::Extension, kTerrainClsid, Delegate0<Terrain*>(this, &TerrainFoliage::GetTerrain),
      Delegate1<Terrain*, void>(this, &TerrainFoliage::SetTerrain)));
  properties_->push_back(new TypedProperty<int, AbstractProperty::INT>(
      "Billboard Count", Delegate0<int>(this, &TerrainFoliage::GetBillboardCount),
      Delegate1<int, void>(this, &TerrainFoliage::SetBillboardCount)));
  properties_->push_back(new TypedProperty<float, AbstractProperty::FLOAT>(
      "Billboard Min. Height", Delegate0<float>(this, &TerrainFoliage::GetBillboardMinHeight),
      Delegate1<float, void>(this, &TerrainFoliage::SetBillboardMinHeight)));
  properties_->push_back(new TypedProperty<float, AbstractProperty::FLOAT>(
      "Billboard Max. Height", Delegate0<float>(this, &TerrainFoliage::GetBillboardMaxHeight),
      Delegate1<float, void>(this, &TerrainFoliage::SetBillboardMaxHeight)));
  properties_->push_back(new SceneItemDerivedProperty<Material>(
      "Material", SceneItemType::Material, kMaterialClsid, Delegate0<Material*>(this, &TerrainFoliage::GetMaterial),
      Delegate1<Material*, void>(this, &TerrainFoliage::SetMaterial)));
  properties_->push_back(new TypedProperty<const Vector2&, AbstractProperty::VECTOR2>(
      "Billboard Min. UV", Delegate0<const Vector2&>(this, &TerrainFoliage::GetBillboardMinUV),
      Delegate1<const Vector2&, void>(this, &TerrainFoliage::SetBillboardMinUV)));
  properties_->push_back(new TypedProperty<const Vector2&, AbstractProperty::VECTOR2>(
      "Billboard Max. UV", Delegate0<const Vector2&>(this, &TerrainFoliage::GetBillboardMaxUV),
      Delegate1<const Vector2&, void>(this, &TerrainFoliage::SetBillboardMaxUV)));
}

void TerrainFoliage::ExtendSlotMap() {
  if (!slots_) return;
  slots_->push_back(new VoidSlotForSceneItem(
      this, "RandomFill", VoidSlotForSceneItem::SlotDelegate(this, &TerrainFoliage::RandomFill), false));
}

void TerrainFoliage::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  if (!archive.IsLoading()) {
    archive.WriteInt32(terrain_ ? terrain_->GetId() : 0);
    archive.WriteByte(0);
    archive.WriteByte(0);
    archive.WriteInt32(0);
    archive.WriteFloat(billboardMinHeight_);
    archive.WriteFloat(billboardMaxHeight_);
    archive.WriteFloat(billboardMinUV_.x);
    archive.WriteFloat(billboardMinUV_.y);
    archive.WriteFloat(billboardMaxUV_.x);
    archive.WriteFloat(billboardMaxUV_.y);
    archive.WriteInt32(material_ ? material_->GetId() : -1);
    archive.WriteInt32(billboardCount_);
    archive.WriteInt32(static_cast<int32_t>(billboards_.size()));
    for (const auto& record : billboards_) {
      archive.WriteFloat(record->position.x);
      archive.WriteFloat(record->position.y);
      archive.WriteFloat(record->position.z);
      archive.WriteFloat(record->width);
      archive.WriteFloat(record->height);
    }
    return;
  }
  int32_t terrainId = 0, reservedInt = 0, materialId = -1, count = 0;
  uint8_t reserved = 0;
  archive.ReadInt32(terrainId);
  archive.ReadByte(reserved);
  archive.ReadByte(reserved);
  archive.ReadInt32(reservedInt);
  archive.ReadFloat(billboardMinHeight_);
  archive.ReadFloat(billboardMaxHeight_);
  Vector2 uv;
  archive.ReadFloat(uv.x);
  archive.ReadFloat(uv.y);
  SetBillboardMinUV(uv);
  archive.ReadFloat(uv.x);
  archive.ReadFloat(uv.y);
  SetBillboardMaxUV(uv);
  archive.ReadInt32(materialId);
  archive.ReadInt32(count);
  billboardCount_ = count;
  savedTerrainId_ = terrainId;
  savedMaterialId_ = materialId;
  // Materials loaded earlier are live already; one saved later in the file
  // is found when the whole scene is in.
  if (materialId != -1) SetMaterial(MaterialManager::GetInstance().ItemWithId(materialId));
  // The record's billboards replace any the item had.
  ClearBillboards();
  int32_t placed = 0;
  archive.ReadInt32(placed);
  if (placed > archive.BytesLeft() / kBillboardRecordSize)
    MORVEX_THROW("TerrainFoliage record: " + std::to_string(placed) + " billboards need " +
                 std::to_string(static_cast<long long>(placed) * kBillboardRecordSize) + " bytes, " +
                 std::to_string(archive.BytesLeft()) + " are left");
  for (int32_t i = 0; i < placed; ++i) {
    Vector3 position;
    float width = 0.0f, height = 0.0f;
    archive.ReadFloat(position.x);
    archive.ReadFloat(position.y);
    archive.ReadFloat(position.z);
    archive.ReadFloat(width);
    archive.ReadFloat(height);
    AddBillboard(position, width, height);
  }
}

void TerrainFoliage::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  SceneItem::OnSceneItemsLoaded(serialiser);
  if (savedTerrainId_ != 0) SetTerrain(dynamic_cast<Terrain*>(serialiser.GetSceneItemById(savedTerrainId_)));
  savedTerrainId_ = 0;
  // The material saved in the same file wins over a live one of another
  // scene that happens to have the same id.
  if (savedMaterialId_ != -1)
    if (auto* loaded = dynamic_cast<Material*>(serialiser.GetSceneItemById(savedMaterialId_))) SetMaterial(loaded);
  savedMaterialId_ = -1;
}

TerrainFoliage* CastSceneItemToTerrainFoliage(SceneItem* item) { return static_cast<TerrainFoliage*>(item); }

}  // namespace morvex
