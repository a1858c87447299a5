#pragma once
// Billboards scattered over a terrain: "RandomFill" replaces them with a
// chosen number of squares of random size standing on the ground at random
// points of the terrain's area. The foliage owns them as embedded items,
// draws them itself and saves their placements in its own record.

#include <Landscape/LandscapeExport.h>

#include <morvex/SceneItem.h>
#include <morvex/Types.h>

#include <memory>
#include <vector>

namespace morvex {

class Billboard;
class Material;
class Terrain;

class LANDSCAPE_EXPORT TerrainFoliage : public SceneItem {
 public:
  explicit TerrainFoliage(AbstractSceneItemFactory&);
  ~TerrainFoliage() override;

  // Copies the settings (terrain and material with references of its own);
  // the target keeps its own billboards.
  TerrainFoliage& operator=(const TerrainFoliage&);
  using SceneItem::operator=;

  void Render(double time, IRenderer& renderer) override;
  void Serialize(Archive&) override;
  bool HasEmbeddedItems() const override;
  int GetEmbeddedItemCount() const override;
  SceneItem* GetEmbeddedItemAtIndex(int) const override;  // outside the list: null
  bool RendersEmbeddedItems() const override;
  void ExtendPropertyMap() override;
  void ExtendSlotMap() override;
  virtual bool GetIsSceneManageable() const;

  // Drops every billboard, then places the billboard count anew. Points
  // without ground (the grid's last row and column, or where a turned
  // terrain's world box overhangs its grid) are drawn again, a bounded
  // number of times; a terrain with no ground at all gets no billboards.
  void RandomFill();

  Terrain* GetTerrain() const;
  void SetTerrain(Terrain*);
  // Count and heights apply at the next fill.
  int GetBillboardCount() const;
  void SetBillboardCount(int);
  float GetBillboardMinHeight() const;
  void SetBillboardMinHeight(float);
  float GetBillboardMaxHeight() const;
  void SetBillboardMaxHeight(float);
  // Texture corners and material reach the existing billboards at once.
  const Vector2& GetBillboardMinUV() const;
  void SetBillboardMinUV(const Vector2&);
  const Vector2& GetBillboardMaxUV() const;
  void SetBillboardMaxUV(const Vector2&);
  Material* GetMaterial() const;
  void SetMaterial(Material*);

 protected:
  void OnSceneItemsLoaded(SceneSerialiser&) override;

 private:
  struct FoliageBillboard;
  void ClearBillboards();
  void AddBillboard(const Vector3& position, float width, float height);

  Terrain* terrain_ = nullptr;
  std::vector<std::unique_ptr<FoliageBillboard>> billboards_;
  int billboardCount_ = 1000;
  float billboardMinHeight_ = 5.0f;
  float billboardMaxHeight_ = 10.0f;
  Vector2 billboardMinUV_{0.0f, 0.0f};
  Vector2 billboardMaxUV_{1.0f, 1.0f};
  Material* material_ = nullptr;
  int savedTerrainId_ = 0;
  int savedMaterialId_ = -1;
};

// Unchecked, as the terrain's cast is.
LANDSCAPE_EXPORT TerrainFoliage* CastSceneItemToTerrainFoliage(SceneItem*);

}  // namespace morvex
