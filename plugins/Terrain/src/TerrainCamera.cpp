#include <Landscape/TerrainCamera.h>

#include <Landscape/Terrain.h>

#include <morvex/Archive.h>
#include <morvex/Property.h>
#include <morvex/SceneSerialiser.h>

namespace morvex {

namespace {

const char* const kTerrainClsid = "{6ad841aa-026d-403e-8d24-180e6333a120}";

}  // namespace

TerrainCamera::TerrainCamera(AbstractSceneItemFactory& factory)
    : FirstPersonCamera(factory),
      terrainDestroyed_(std::make_unique<TypedSceneItemSlot<SceneItem&>>(
          this, "OnTerrainDestroyed", Delegate1<SceneItem&, void>(this, &TerrainCamera::OnTerrainDestroyed), true)) {}

TerrainCamera::~TerrainCamera() { SetTerrain(nullptr); }

TerrainCamera& TerrainCamera::operator=(const TerrainCamera& other) {
  FirstPersonCamera::operator=(other);
  SetTerrain(other.terrain_);
  heightOffset_ = other.heightOffset_;
  return *this;
}

float TerrainCamera::GetHeightOffset() const { return heightOffset_; }
void TerrainCamera::SetHeightOffset(float offset) { heightOffset_ = offset; }
Terrain* TerrainCamera::GetTerrain() { return terrain_; }

void TerrainCamera::SetTerrain(Terrain* terrain) {
  if (terrain == terrain_) return;
  if (terrain_) terrain_->onAboutToBeDestroyed_.Disconnect(terrainDestroyed_.get());
  terrain_ = terrain;
  if (terrain_) terrain_->onAboutToBeDestroyed_.Connect(terrainDestroyed_.get());
}

void TerrainCamera::OnTerrainDestroyed(SceneItem& item) {
  if (&item == terrain_) SetTerrain(nullptr);
}

void TerrainCamera::Serialize(Archive& archive) {
  FirstPersonCamera::Serialize(archive);
  if (archive.IsLoading()) {
    archive.ReadFloat(heightOffset_);
    int32_t id = 0;
    archive.ReadInt32(id);
    savedTerrainId_ = id;
  } else {
    archive.WriteFloat(heightOffset_);
    archive.WriteInt32(terrain_ ? terrain_->GetId() : 0);
  }
}

void TerrainCamera::OnSceneItemsLoaded(SceneSerialiser& serialiser) {
  FirstPersonCamera::OnSceneItemsLoaded(serialiser);
  if (savedTerrainId_ == 0) return;
  // Only a terrain can be walked on: an id of another class's item gives none.
  SetTerrain(dynamic_cast<Terrain*>(serialiser.GetSceneItemById(savedTerrainId_)));
  savedTerrainId_ = 0;
}

void TerrainCamera::ExtendPropertyMap() {
  FirstPersonCamera::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<float, AbstractProperty::FLOAT>(
      "Height offset", Delegate0<float>(this, &TerrainCamera::GetHeightOffset),
      Delegate1<float, void>(this, &TerrainCamera::SetHeightOffset)));
  properties_->push_back(new SceneItemDerivedProperty<Terrain>(
      "Terrain", SceneItemType::Extension, kTerrainClsid, Delegate0<Terrain*>(this, &TerrainCamera::GetTerrain),
      Delegate1<Terrain*, void>(this, &TerrainCamera::SetTerrain)));
}

void TerrainCamera::UpdateViewpoint(double time, IRenderer& renderer) {
  FirstPersonCamera::UpdateViewpoint(time, renderer);
  if (!terrain_) return;
  const Vector3 position = GetPosition();
  const float ground = terrain_->GetHeightAt(position);
  // No ground is exactly InvalidHeight: a tolerance around it would also
  // take ground lying at height 0 for none, and the camera would not walk on it.
  if (ground == Terrain::InvalidHeight) return;
  const Vector3 eye(position.x, ground + heightOffset_, position.z);
  // Standing where it stood: moving the eye again would only rebuild the
  // view and tell every listener of a move that did not happen.
  if (eye == position) return;
  const Vector3 towardsLookAt = GetLookAt() - position;
  SetPosition(eye);
  SetLookAt(eye + towardsLookAt);
}

TerrainCamera* CastSceneItemToTerrainCamera(SceneItem* item) { return static_cast<TerrainCamera*>(item); }

}  // namespace morvex
