#pragma once
// A flat annulus in the plane z = 0 facing +Z. Its rings start at the inner
// radius and grow outward by the difference of the two radii.

#include <Geometry/GeometryExport.h>

#include <morvex/PrefabricatedMesh.h>

namespace Geometry {

class GEOMETRY_EXPORT Disk : public morvex::PrefabricatedMesh {
 public:
  explicit Disk(morvex::AbstractSceneItemFactory& factory);
  ~Disk() override;

  // Another disk's parameters and pickable state; anything else changes nothing.
  morvex::SceneItem& operator=(const morvex::SceneItem& other) override;
  Disk& operator=(const Disk& other);

  void Serialize(morvex::Archive& archive) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;
  void BuildMesh() override;

  float GetInnerRadius() const;
  float GetOuterRadius() const;
  int GetStacks() const;
  int GetSlices() const;
  // Setters store the value as given and mark the mesh for rebuilding.
  void SetInnerRadius(float radius);
  void SetOuterRadius(float radius);
  void SetStacks(int stacks);
  void SetSlices(int slices);

 private:
  float innerRadius_;
  float outerRadius_;
  int stacks_;
  int slices_;
};

// Unchecked: the item must be a Disk (null gives null).
GEOMETRY_EXPORT Disk* CastSceneItemToDisk(morvex::SceneItem* item);

}  // namespace Geometry
