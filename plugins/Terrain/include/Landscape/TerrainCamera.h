#pragma once
// A first-person camera that walks on a terrain: after the base moves and
// turns it, its eye is put a fixed height above the ground under it, the
// view direction kept.

#include <Landscape/LandscapeExport.h>

#include <morvex/FirstPersonCamera.h>
#include <morvex/Slot.h>

#include <memory>

namespace morvex {

class Terrain;

class LANDSCAPE_EXPORT TerrainCamera : public FirstPersonCamera {
 public:
  explicit TerrainCamera(AbstractSceneItemFactory&);
  ~TerrainCamera() override;

  // The base's copy, then the terrain link and the offset.
  TerrainCamera& operator=(const TerrainCamera&);
  using FirstPersonCamera::operator=;

  float GetHeightOffset() const;
  void SetHeightOffset(float);
  // The camera takes no reference on its terrain; a terrain that is
  // destroyed drops the link itself.
  Terrain* GetTerrain();
  void SetTerrain(Terrain*);

  // The base's record, then the offset and the terrain's id (0 for none).
  void Serialize(Archive&) override;
  void OnSceneItemsLoaded(SceneSerialiser&) override;
  void ExtendPropertyMap() override;
  void UpdateViewpoint(double time, IRenderer& renderer) override;

 private:
  void OnTerrainDestroyed(SceneItem&);

  Terrain* terrain_ = nullptr;
  float heightOffset_ = 1.8f;
  int savedTerrainId_ = 0;
  // Told when the terrain goes; kept out of the camera's slot list, so
  // scripts and tools never see or save it.
  std::unique_ptr<TypedSceneItemSlot<SceneItem&>> terrainDestroyed_;
};

// Unchecked, as the terrain's cast is.
LANDSCAPE_EXPORT TerrainCamera* CastSceneItemToTerrainCamera(SceneItem*);

}  // namespace morvex
